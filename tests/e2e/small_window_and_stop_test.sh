#!/usr/bin/env bash
# Keys typed while the window is too small act on nothing; a stop and continue from outside gives
# the program its terminal back as it was, whatever the shell did with it meanwhile.
source "$(dirname "$0")/lib.sh"

start 80 25 xterm-256color "$(modes_kept "$korvela")"
typical_road
tty=$(tm display-message -p -t e2e '#{pane_tty}')
pid=$(pgrep -f -n "^$korvela\$" || true)
[[ -n "$pid" ]] || fail "no program process"

# Five Left keys and F9 behind the notice: nothing moves, nothing is printed.
tm resize-window -t e2e -x 60 -y 20
wait_for "Увеличьте окно терминала до 80×25"
keys Left Left Left Left Left F9
sleep 1
tm resize-window -t e2e -x 80 -y 25
wait_row 13 "$(table_row 4 6 0 27.8)"
[[ "$(row 10)" == "$(table_row 1 6 0 27.8)" ]] || fail "drip 1 moved: '$(row 10)'"
[[ "$(row 11)" == "$(table_row 2 6 0 27.8)" ]] || fail "drip 2 moved: '$(row 11)'"
[[ ! -e "$work/kor_prn_.tmp" ]] || fail "F9 behind the notice printed"

# Stopped from outside, the shell puts its modes back; after the continue the keys work again.
# (SIGTSTP is left to the pseudo-terminal test: the pane's group is orphaned, so it stops nothing.)
for sig in STOP; do
  kill -s "$sig" "$pid"
  for ((i = 0; i < 100; i++)); do [[ "$(ps -o stat= -p "$pid")" == T* ]] && break; sleep 0.05; done
  [[ "$(ps -o stat= -p "$pid")" == T* ]] || fail "SIG$sig did not stop the program"
  stty -F "$tty" sane
  tm resize-window -t e2e -x 70 -y 25  # and the window changed while it was stopped
  kill -s CONT "$pid"
  wait_for "Увеличьте окно терминала до 80×25"
  tm resize-window -t e2e -x 80 -y 25
  wait_row 13 "$(table_row 4 6 0 27.8)"
  stty -F "$tty" -a | grep -qE -- '-icanon.*-echo|-echo.*-icanon' || fail "cooked after SIG$sig"
done
keys Left
wait_row 10 "$(table_row 1 5 59 27.9)"
keys F10
wait_for "Введите объем 1-ой капельницы, в мл?"
keys F10
wait_for "Сколько всего капельниц?"
keys F10
wait_for "Введите суммаpную длительность инфузии, в часах?"
keys F10
press_until q "MODES-"
screen | grep -q "MODES-SAME" || fail "modes differ at the end"
screen | grep -q "\[exit 0\]" || fail "the program did not end normally"
echo "ok"
