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
