#!/usr/bin/env bash
# korvela.exe under Wine: the typical road with the help file beside the program, a minute moved
# with Left, Home and End, the help, the bedside panel, F9 with no printer (the message and the
# report on disk), F10s to the farewell, and the user's console as it was after the end. The
# attribute bytes are checked in the console's own buffer.
source "$(dirname "$0")/wine_lib.sh"

start_wine "cmd /c \"echo BEFORE-KORVELA & %KORVELA_EXE% & echo AFTER-KORVELA & pause\""
wait_for "BEFORE-KORVELA" 20
wait_for "Когда прочтете" 20
same_cells title
typical_road
same_cells result
for i in 1 2 3 4; do
  [[ "$(row $((i + 9)))" == "$(table_row $i 6 0 27.8)" ]] || fail "drip $i row: '$(row $((i + 9)))'"
done
[[ "$(row 6)" == "$typical_bars" ]] || fail "bars on row 6: '$(row 6)'"
# The numbers of drips 1 and 2, on either side of the chosen boundary, are yellow on red (4e),
# drip 3's light cyan on magenta (5b) as the rest of the table; the frame is blue on magenta.
highlighted() { [[ "$(attributes "$1" 3 2)" == 4e4e ]]; }
wait_attributes() {  # ROW BYTES
  for ((i = 0; i < 100; i++)); do [[ "$(attributes "$1" 3 2)" == "$2" ]] && return 0; sleep 0.05; done
  fail "row $1 attributes: $(attributes "$1" 3 2), not $2"
}
highlighted 10 || fail "drip 1 attributes: $(attributes 10 3 2)"
highlighted 11 || fail "drip 2 attributes: $(attributes 11 3 2)"
[[ "$(attributes 12 3 2)" == 5b5b ]] || fail "drip 3 attributes: $(attributes 12 3 2)"
[[ "$(attributes 9 1 80)" == "$(printf '51%.0s' {1..80})" ]] || fail "row 9: $(attributes 9 1 80)"

keys Left
wait_row 11 "$(table_row 2 6 1 27.7)"
[[ "$(row 10)" == "$(table_row 1 5 59 27.9)" ]] || fail "drip 1 after Left: '$(row 10)'"
same_cells result_left
# End chooses the last boundary, Home the first.
key_end
wait_attributes 13 4e4e
wait_attributes 10 5b5b
key_home
wait_attributes 10 4e4e
wait_attributes 13 5b5b

keys F1
wait_for "ПОМОЩЬ: ЭКРАН РЕЗУЛЬТАТОВ"
same_cells result_help
keys Escape
wait_gone "ПОМОЩЬ"

keys F5
wait_for "мл/ч"
keys Escape
wait_row 11 "$(table_row 2 6 1 27.7)"

# No printer in this prefix: the report stays on disk, in the current folder.
keys F9
wait_for "Принтер не принял документ"
[[ "$(row 13)" == *"║    Он сохранен в файле kor_prn_.tmp    ║"* ]] || fail "row 13: $(row 13)"
iconv -f CP866 -t UTF-8 "$work/kor_prn_.tmp" | grep -q " 2-я капельница:.* 6 час.  1 мин." ||
  fail "the report on disk is not the plan"
keys x
wait_gone "Принтер не принял"

back_and_out "AFTER-KORVELA"
# The console the program started in is back with what it showed, not the program's screen.
screen | grep -qF "BEFORE-KORVELA" || fail "the user's console content is gone"
screen | grep -qF "Введите" && fail "the program's screen stayed"
# Nothing was made in the current folder but the report: the help file was read beside the
# program, only read.
[[ "$(ls -A "$work" | grep -v Программа)" == "kor_prn_.tmp" ]] || fail "left: $(ls -A "$work")"
echo ok
