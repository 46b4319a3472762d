#!/usr/bin/env bash
# A bedside reading in a real terminal: the typical road, F5, the start set to 08:00, F7 with
# 280 mL of drip 1 left at 11:00; way А's new rate on drip 1's row, F8 and way Б's moved times,
# then F9 prints the sheet with the reading (to a stand-in lp that keeps what it is given).
source "$(dirname "$0")/lib.sh"

keeping_lp
start 80 25 xterm-256color "PATH=$work/bin:/usr/bin:/bin $korvela"
typical_road
panel_at_eight

keys F7
wait_for "Время замера, часы:минуты (+1..+3)?"
keys -l 11:00
keys Enter
wait_for "Какая капельница висит, номер?"
keys -l 1
keys Enter
wait_for "Сколько мл осталось во флаконе?"
keys -l 280
keys Enter

# drip_row N MARK SPAN RATE DROPS PER15 SECONDS: a row of the panel, 500 mL a drip.
drip_row() {
  printf '║ %2s%s 500.0 мл  %-19s %6s мл/ч %4s кап/мин %3s за 15 с %4s с║' "$@"
}
wait_row 5 "$(drip_row 1 "*" "08:00 - 14:00" 93.3 31 8 1.9)"
[[ "$(row 6)" == "$(drip_row 2 " " "14:00 - 20:00" 83.3 28 7 2.1)" ]] || fail "drip 2: '$(row 6)'"
[[ "$(row 10)" == *"Замер 11:00 № 1: 280.0 мл (план 250.0), отстает на 30.0 мл, 22 мин"* ]] \
  || fail "the reading: '$(row 10)'"
[[ "$(row 11)" == *"* А в срок: 93.3 мл/ч, 31 кап/мин (+11 %), 8 за 15 с, 1.9 с, конец 14:01"* ]] \
  || fail "way А: '$(row 11)'"
[[ "$(row 12)" == *"  Б с той же скоростью: № 1 до 14:20, все до 08:20 +1, на 20 мин позже"* ]] \
  || fail "way Б: '$(row 12)'"

keys F8
wait_row 5 "$(drip_row 1 "*" "08:00 - 14:20" 83.3 28 7 2.1)"
[[ "$(row 6)" == "$(drip_row 2 " " "14:20 - 20:20" 83.3 28 7 2.1)" ]] || fail "drip 2: '$(row 6)'"
[[ "$(row 7)" == "$(drip_row 3 " " "20:20 - 02:20 +1" 83.3 28 7 2.1)" ]] || fail "drip 3: '$(row 7)'"
[[ "$(row 8)" == "$(drip_row 4 " " "02:20 +1 - 08:20 +1" 83.3 28 7 2.1)" ]] \
  || fail "drip 4: '$(row 8)'"
[[ "$(row 12)" == *"* Б с той же скоростью"* ]] || fail "way Б chosen: '$(row 12)'"

keys F9
for ((i = 0; i < 200; i++)); do
  [ -s "$work/printed" ] && ! screen | grep -qF "Пожалуйста" && break
  sleep 0.05
done
[ -s "$work/printed" ] || fail "no sheet reached lp"
for line in "ЗАМЕР У ПОСТЕЛИ" \
  "Замер 11:00 № 1: 280.0 мл (план 250.0), отстает на 30.0 мл, 22 мин" \
  "* Б с той же скоростью: № 1 до 14:20, все до 08:20 +1, на 20 мин позже" \
  " 2-я капельница:   500.0 мл  14:20 - 20:20         83.3 мл/ч" \
  "Замер снял(а): ____________________________  Подпись: __________  Время: _____"; do
  grep -qF -- "$line" "$work/printed" || fail "the sheet lacks: $line"
done
wait_gone "Пожалуйста"
wait_row 5 "$(drip_row 1 "*" "08:00 - 14:20" 83.3 28 7 2.1)"
echo ok
