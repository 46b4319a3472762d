#!/usr/bin/env bash
# The bedside panel in a real terminal: the typical road, F5, the start set to 08:00, the rows of
# the four drips, F9 prints the bedside sheet (to a stand-in lp that keeps what it is given, the
# report left alone), and Esc gives back the result screen as it was.
source "$(dirname "$0")/lib.sh"

keeping_lp
start 80 25 xterm-256color "PATH=$work/bin:/usr/bin:/bin $korvela"
typical_road
result=$(screen)

keys F5
wait_for "У ПОСТЕЛИ: ЧАСЫ, мл/ч, КАПЛИ"
[[ "$(row 25)" == "Esc/F10-выход F1-Help F2-гас. F3-кальк F4-нач. F6-кап/мл F7-замер F8-А/Б F9-печ." ]] \
  || fail "the panel's key hints: '$(row 25)'"
keys F4
wait_for "Время начала, часы:минуты?"
keys -l 08:00
keys Enter
wait_for "Начало 08:00   Система при 20 кап/мл"

drip_row() {  # drip_row N SPAN: drip N of 500 mL at 83.3 mL/h and 28 drops a minute
  printf '║ %2s  500.0 мл  %-19s   83.3 мл/ч   28 кап/мин   7 за 15 с  2.1 с║' "$1" "$2"
}
wait_row 5 "$(drip_row 1 "08:00 - 14:00")"
[[ "$(row 6)" == "$(drip_row 2 "14:00 - 20:00")" ]] || fail "drip 2: '$(row 6)'"
[[ "$(row 7)" == "$(drip_row 3 "20:00 - 02:00 +1")" ]] || fail "drip 3: '$(row 7)'"
[[ "$(row 8)" == "$(drip_row 4 "02:00 +1 - 08:00 +1")" ]] || fail "drip 4: '$(row 8)'"
[[ "$(row 10)" == *"При целых каплях конец в 07:49 +1 вместо 08:00 +1: на 11 мин раньше."* ]] \
  || fail "the whole-drop check: '$(row 10)'"

keys F9
for ((i = 0; i < 200; i++)); do
  [ -s "$work/printed" ] && screen | grep -qF "Начало 08:00" && ! screen | grep -qF "Пожалуйста" && break
  sleep 0.05
done
[ -s "$work/printed" ] || fail "no sheet reached lp"
grep -q "ЛИСТ У ПОСТЕЛИ =КОРВЕЛА=" "$work/printed" || fail "lp got no sheet: $(head -c 300 "$work/printed")"
grep -q "Начало инфузии                 : 08:00" "$work/printed" || fail "the sheet's start"
grep -q " 3-я капельница:   500.0 мл  20:00 - 02:00 +1      83.3 мл/ч" "$work/printed" \
  || fail "the sheet's drip 3"
cmp -s <(iconv -f CP866 -t UTF-8 "$work/kor_bed_.tmp") "$work/printed" \
  || fail "kor_bed_.tmp is not the printed sheet in CP866"
[ ! -e "$work/kor_prn_.tmp" ] || fail "the report was written"
wait_gone "Пожалуйста"
wait_for "Начало 08:00"

keys Escape
wait_gone "У ПОСТЕЛИ"
wait_row 13 "$(table_row 4 6 0 27.8)"
[[ "$(screen)" == "$result" ]] || fail "the result screen is not as it was"
echo ok
