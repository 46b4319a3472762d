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
# (A stop by SIGTSTP needs a shell with job control: the pane's group under sh is orphaned.)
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
back_and_out "MODES-"
screen | grep -q "MODES-SAME" || fail "modes differ at the end"
screen | grep -q "\[exit 0\]" || fail "the program did not end normally"

# Under a shell with job control, SIGTSTP gives the terminal to the shell for the time of the stop
# and fg takes it back.
tm kill-server 2>/dev/null || true
sock="korvela-e2e-$$-tstp"
tm new-session -d -s e2e -x 80 -y 25 -c "$work" \
  "env TERM=xterm-256color LANG=C.UTF-8 PS1='PROMPT> ' bash --norc --noprofile -i"
tm set-option -t e2e status off >/dev/null
wait_for "PROMPT>"
keys -l "$korvela"
keys Enter
wait_for "Когда прочтете"
keys x
wait_for "Введите сумма"
pid=$(pgrep -f -n "^$korvela\$" || true)
[[ -n "$pid" ]] || fail "no program process"
kill -s TSTP "$pid"
wait_for "Stopped"
keys -l "stty -a | grep -o -- ' -*icanon' ; echo MODES-SHOWN"
keys Enter
wait_for "MODES-SHOWN"
screen | grep -q "^ icanon" || fail "the shell has no cooked terminal while the program is stopped"
keys -l "fg"
keys Enter
wait_for "Введите сумма"
screen | grep -q "PROMPT>" && fail "the shell's lines stay on the program's screen"
keys 2 4 Enter
wait_for "Сколько всего капельниц?"
echo "ok"
