#!/usr/bin/env bash
# The terminal's modes come back however the program ends: a key, or a signal.
source "$(dirname "$0")/lib.sh"

for sig in none TERM INT HUP PIPE USR1 ALRM; do
  start 80 25 xterm-256color "stty -g >before; $korvela; stty -g >after; cmp -s before after && echo MODES-SAME || echo MODES-DIFFER"
  wait_for "Когда прочтете"
  if [[ $sig == none ]]; then
    keys q
    wait_for "Введите сумма"
    keys F10
  press_until q "MODES-"  # the farewell picture waits for a key
  else
    pid=$(pgrep -f -n "^$korvela\$" || true)
    [[ -n "$pid" ]] || fail "no program process"
    kill -s "$sig" "$pid"
  fi
  wait_for "MODES-" 10
  screen | grep -q "MODES-SAME" || fail "modes differ after $sig"
  tm kill-server
done
echo "ok"
