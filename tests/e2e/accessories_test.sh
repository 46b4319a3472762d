#!/usr/bin/env bash
# The accessories as the user meets them: help at every screen, the calculator, the blanker,
# and the farewell picture that ends the program.
source "$(dirname "$0")/lib.sh"
cp "$(dirname "$korvela")/run/kor_help.dat" "$work/"

start 80 25 xterm-256color "stty -g >before; $korvela; stty -g >after; cmp -s before after && echo MODES-SAME || echo MODES-DIFFER"
wait_for "Когда прочтете"
keys x
wait_for "Введите сумма"

# Help at each question and on the result screen shows its own topic; Esc comes back.
help_at() {  # title expected in the help window
  keys F1
  wait_for "$1"
  [[ "$(row 25)" == *"-движ.по тексту"* ]] || fail "help hints on row 25"
  keys Escape
}
help_at "ПОМОЩЬ: ОБЩАЯ ДЛИТЕЛЬНОСТЬ ИНФУЗИИ"
wait_for "Введите сумма"
keys 2 4 Enter
wait_for "Сколько всего капельниц?"
help_at "ПОМОЩЬ: ЧИСЛО КАПЕЛЬНИЦ"
wait_for "Сколько всего капельниц?"
keys 4 Enter
wait_for "Введите объем 1-ой"
help_at "ПОМОЩЬ: ОБЪЕМ КАПЕЛЬНИЦЫ"
wait_for "Введите объем 1-ой"
for i in 1 2 3 4; do keys 5 0 0 Enter; done
wait_for "4-я капельница"
help_at "ПОМОЩЬ: ЭКРАН РЕЗУЛЬТАТОВ"
wait_for "-печать"
screen | grep -q "ПОМОЩЬ" && fail "the help window stayed on the result screen"

# The calculator sums, and Esc Esc closes it with the result screen as it was.
keys F3
wait_for "КАЛЬКУЛЯТОР"
keys 1 2 . 5 + 7 . 5 Enter
wait_for "20.000000"
keys Escape Escape
sleep 0.3
screen | grep -q "КАЛЬКУЛЯТОР" && fail "the calculator stayed"
screen | grep -q "27.8 кап/мин." || fail "the result screen did not come back"

# The blanker: stars on black until a key, then the result screen again.
keys F2
sleep 1
[[ "$(screen | grep -c '4-я капельница')" == 0 ]] || fail "the blanker did not hide the screen"
[[ "$(screen | tr -cd '*' | wc -c)" -ge 40 ]] || fail "fewer than 40 stars: $(screen | tr -cd '*' | wc -c)"
keys a
wait_for "4-я капельница"

# Back through the questions to the farewell picture; a key ends the program.
keys F10
wait_for "Введите объем 1-ой"
keys F10
wait_for "Сколько всего капельниц?"
keys F10
wait_for "Введите сумма"
keys F10
for ((i = 0; i < 100; i++)); do screen | grep -qP '[\x{2801}-\x{28FF}]' && break; sleep 0.05; done
screen | grep -qP '[\x{2801}-\x{28FF}]' || fail "no flourish in braille"
press_until q "MODES-"
screen | grep -q "MODES-SAME" || fail "terminal modes differ after the program"
echo ok
