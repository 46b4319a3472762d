#!/usr/bin/env bash
# The typical road through a plan: four drips on the result screen, a minute moved with Left,
# F10 back through the questions, and out of the program with the terminal as it was.
source "$(dirname "$0")/lib.sh"

start 80 25 xterm-256color "$(modes_kept "$korvela")"
typical_road
for i in 1 2 3 4; do
  [[ "$(row $((i + 9)))" == "$(table_row $i 6 0 27.8)" ]] || fail "drip $i row: '$(row $((i + 9)))'"
done
[[ "$(row 6)" == "$typical_bars" ]] || fail "bars on row 6: '$(row 6)'"
# Drips 1 and 2 are highlighted (yellow on red), drip 3 is not.
[[ "$(screen_escapes | sed -n 10p)" == *$'\e[41m'* ]] || fail "drip 1 not on red"
[[ "$(screen_escapes | sed -n 12p)" != *$'\e[41m'* ]] || fail "drip 3 on red"

keys Left
wait_row 11 "$(table_row 2 6 1 27.7)"
[[ "$(row 10)" == "$(table_row 1 5 59 27.9)" ]] || fail "drip 1 after Left: '$(row 10)'"
for i in 3 4; do
  [[ "$(row $((i + 9)))" == "$(table_row $i 6 0 27.8)" ]] || fail "drip $i changed"
done

back_and_out "[exit 0]"
screen | grep -q "MODES-SAME" || fail "terminal modes differ after the end"
echo "ok"
