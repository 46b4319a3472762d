# Helpers for end-to-end tests: the built program in a tmux pane of its own server.
set -euo pipefail

korvela=${1:?usage: $0 path/to/korvela}
korvela=$(realpath "$korvela")
sessions=0
sock="korvela-e2e-$$-0"
work=$(mktemp -d)
tm() { tmux -L "$sock" -f /dev/null "$@"; }
mounts=()
cleanup() {
  tm kill-server 2>/dev/null || true
  local m
  # Lazily: the pane's shell may still be leaving the folder.
  for m in "${mounts[@]}"; do umount -l "$m" 2>/dev/null || true; done
  rm -rf "$work"
}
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

# The shipped help file, next to the sources.
help_file=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../../data/kor_help.dat")

# mount_tmpfs DIR OPTIONS: a tmpfs of its own at $work/DIR. Where mounting is not permitted the
# test cannot show anything: it says why and is skipped (77), never passed.
mount_tmpfs() {
  local dir=$work/$1 out
  mkdir -p "$dir"
  if ! out=$(mount -t tmpfs -o "$2" korvela-e2e "$dir" 2>&1); then
    echo "SKIP: cannot mount a tmpfs ($2): $out" >&2
    exit 77
  fi
  mounts+=("$dir")
}

# remount_read_only DIR: from now on nothing in $work/DIR can be written, not even by root.
remount_read_only() {
  local dir=$work/$1 out
  if ! out=$(mount -o remount,ro "$dir" 2>&1); then
    echo "SKIP: cannot remount $dir read-only: $out" >&2
    exit 77
  fi
  ! touch "$dir/.probe" 2>/dev/null || fail "$dir is still writable"
}

# help_at_hours DIR: the program started in $work/DIR, past the title screen, F1 at the first
# question (the total duration in hours).
help_at_hours() {
  start 80 25 xterm-256color "cd $work/$1 && $korvela"
  wait_for "Когда прочтете, нажмите любую клавишу !"
  keys x
  wait_for "Введите суммаpную длительность инфузии, в часах?"
  keys F1
}

# still_usable: from the first question, 24 hours lead on to the number of drips.
still_usable() {
  wait_for "Введите суммаpную длительность инфузии, в часах?"
  keys 2 4 Enter
  wait_for "Сколько всего капельниц?"
}

# handled NUMBER FIRST COLUMN SECOND COLUMN: the message box of a handled failure with its two
# lines at their columns; a key starts over at the title screen and the program is usable.
handled() {
  local number=$1 first=$2 c1=$3 second=$4 c2=$5 r12 r13
  wait_for "$first"
  r12=$(row 12); r13=$(row 13)
  [[ "${r12:c1-1:${#first}}" == "$first" ]] || fail "error $number, row 12: '$r12'"
  [[ "${r13:c2-1:${#second}}" == "$second" ]] || fail "error $number, row 13: '$r13'"
  keys x
  wait_for "Когда прочтете, нажмите любую клавишу !"
  [[ "$(row 3)" == *"┌"*"┐"* ]] || fail "no title box after error $number"
  keys x
  still_usable
}
