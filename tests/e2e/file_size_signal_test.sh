#!/usr/bin/env bash
# SIGXFSZ (what a file-size limit sends) is ignored from the start, not only from the first print
# on: sent at the title screen, the result screen and the bedside panel, it ends nothing.
source "$(dirname "$0")/lib.sh"

start 80 25 xterm-256color "$korvela"
wait_for "Когда прочтете"
pid=$(pgrep -f -n "^$korvela\$" || true)
[[ -n "$pid" ]] || fail "no program process"

xfsz() {
  kill -s XFSZ "$pid"
  sleep 0.3
  kill -0 "$pid" 2>/dev/null || fail "SIGXFSZ at $1 ended the program"
}

xfsz "the title screen"
keys x
wait_for "Введите сумма"
typical_answers
xfsz "the result screen"
keys F5
wait_for "У ПОСТЕЛИ: ЧАСЫ, мл/ч, КАПЛИ"
xfsz "the bedside panel"
keys Escape
wait_row 13 "$(table_row 4 6 0 27.8)"
echo "ok"
