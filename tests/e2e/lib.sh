# Helpers for end-to-end tests: the built program in a tmux pane of its own server.
set -euo pipefail

korvela=${1:?usage: $0 path/to/korvela}
korvela=$(realpath "$korvela")
sessions=0
sock="korvela-e2e-$$-0"
work=$(mktemp -d)
export LC_ALL=C.UTF-8
tm() { tmux -u -L "$sock" -f /dev/null "$@"; }
cleanup() { tm kill-server 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; echo "--- screen:" >&2; tm capture-pane -p -t e2e >&2 || true; exit 1; }

# start WIDTH HEIGHT TERM COMMAND: a detached session running COMMAND through sh in $work.
start() {
  local w=$1 h=$2 term=$3; shift 3
  # A server of its own for every session: a server that is still going away is never reused.
  tm kill-server 2>/dev/null || true
  sessions=$((sessions + 1))
  sock="korvela-e2e-$$-$sessions"
  tm new-session -d -s e2e -x "$w" -y "$h" -c "$work" \
    "env TERM=$term LANG=C.UTF-8 sh -c '$*; echo \"[exit \$?]\"; sleep 30'"
  tm set-option -t e2e status off >/dev/null
  tm resize-window -t e2e -x "$w" -y "$h" >/dev/null 2>&1 || true
}

screen() { tm capture-pane -p -t e2e; }
screen_escapes() { tm capture-pane -p -e -t e2e; }
row() { screen | sed -n "${1}p"; }

# wait_for TEXT [SECONDS]: until the pane shows TEXT.
wait_for() {
  local text=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    screen | grep -qF -- "$text" && return 0
    sleep 0.05
  done
  fail "waited ${limit}s for: $text"
}

# wait_row N TEXT [SECONDS]: until row N reads TEXT exactly (a screen drawn to its end).
wait_row() {
  local n=$1 text=$2 limit=${3:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    [[ "$(row "$n")" == "$text" ]] && return 0
    sleep 0.05
  done
  fail "waited ${limit}s for row $n: '$text'"
}

# wait_gone TEXT [SECONDS]: until the pane no longer shows TEXT.
wait_gone() {
  local text=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    screen | grep -qF -- "$text" || return 0
    sleep 0.05
  done
  fail "waited ${limit}s for this to go: $text"
}

keys() { tm send-keys -t e2e "$@"; }
pane_pid() { tm display-message -p -t e2e '#{pane_pid}'; }

# press_until KEY TEXT [SECONDS]: presses KEY every half second until the pane shows TEXT (keys
# pressed while the farewell picture is drawn are dropped, so one press may not be enough).
press_until() {
  local key=$1 text=$2 limit=${3:-15} i
  for ((i = 0; i < limit * 2; i++)); do
    screen | grep -qF -- "$text" && return 0
    keys "$key"
    sleep 0.5
  done
  screen | grep -qF -- "$text" || fail "pressed $key for ${limit}s, no: $text"
}

# answer TEXT NEXT: types TEXT and Enter at a question, then waits until NEXT shows.
answer() { keys -l "$1"; keys Enter; wait_for "$2"; }

# The typical road from the title screen: 24 hours, 4 drips of 500 mL, up to the result screen.
typical_road() {
  wait_for "Когда прочтете"
  keys x
  wait_for "Введите сумма"
  answer 24 "Сколько всего капельниц?"
  answer 4 "Введите объем 1-ой капельницы, в мл?"
  answer 500 "Введите объем 2-ой капельницы, в мл?"
  answer 500 "Введите объем 3-ей капельницы, в мл?"
  answer 500 "Введите объем 4-ой капельницы, в мл?"
  keys -l 500
  keys Enter
  wait_row 13 "$(table_row 4 6 0 27.8)"  # the last row the result screen draws
}

# table_row N HOURS MINUTES RATE: drip N's row of the result table for 500 mL, as it reads.
table_row() {
  printf '   %s-я капельница:    500.0 мл.         %2s час. %2s мин.         %5s кап/мин.' \
    "$1" "$2" "$3" "$4"
}

# The four bars of 18 cells of the typical road, from column 3 of row 6.
typical_bars="  $(printf '█%.0s' {1..72})"

# Wraps a command so that the pane says whether the terminal's modes came back, then its status.
modes_kept() {
  echo "stty -g >before; $*; s=\$?; stty -g >after;" \
    "cmp -s before after && echo MODES-SAME || echo MODES-DIFFER; (exit \$s)"
}
