#!/usr/bin/env bash
# F9 through the real print spooler: a CUPS scheduler of the test's own, listening only on a
# socket in a temporary folder, with a queue that writes every job to a file. The typical road
# is printed and the job must hold the report as UTF-8 text, while the report on disk is CP866;
# then the bedside sheet through the same queue. Exits 77 (skipped) when no scheduler can be
# started here, saying why.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/private_cups.sh"

# The program with the scheduler as its default server and no destination of the user's.
start 80 25 xterm-256color \
  "env -u PRINTER -u LPDEST CUPS_SERVER=$socket HOME=$cups/home $korvela"
typical_road
keys F9
wait_jobs 1

expected=$cups/expected
{
  printf '%s\r\n' "$(printf '=%.0s' {1..75})" "ОТЧЕТ ПОЛЬЗОВАТЕЛЬСКОЙ УТИЛИТЫ =КОРВЕЛА=" \
    "$(printf -- '-%.0s' {1..40})" "Суммаpная длительность инфузии : 24 час." \
    "Всего капельниц                :  4" "$(printf '=%.0s' {1..75})" \
    "РЕЗУЛЬТАТЫ МОДЕЛИРОВАНИЯ ИНФУЗИЙ" "$(printf -- '-%.0s' {1..75})"
  for d in 1 2 3 4; do
    printf '%s\r\n' " $d-я капельница:    500.0 мл.         6 час.  0 мин.         27.8 кап/мин."
  done
  printf '%s\r\n' "$(printf '=%.0s' {1..75})"
} >"$expected"
cmp -s "$out" "$expected" || fail "the printed job is not the report in UTF-8: $(od -c "$out" | head -n 8)"
# The report left on disk is the same text in CP866.
report=$work/kor_prn_.tmp
[ -f "$report" ] || fail "kor_prn_.tmp is not in the program's folder"
grep -q "ОТЧЕТ" "$report" && fail "kor_prn_.tmp holds UTF-8"
cmp -s <(iconv -f CP866 -t UTF-8 "$report") "$expected" || fail "kor_prn_.tmp is not the CP866 report"

# Back on the result screen once lp has returned.
wait_for "27.8 кап/мин."
screen | grep -q "Пожалуйста" && fail "the waiting box stayed on the screen"

# The bedside sheet of the same plan from 08:00 through the same queue: the job is the sheet of
# the worked plan (the fixture) in UTF-8, dated to the 08:00 nearest to now: tomorrow's from 20:00
# on, else today's.
panel_at_eight
keys F9
wait_jobs 2
sheet=$cups/sheet
if (($(date +%H%M | sed 's/^0*//;s/^$/0/') >= 2000)); then day=tomorrow; else day=today; fi
sed "s/23\.12\.2026/$(date -d "$day" +%d.%m.%Y)/; s/\$/\r/" \
  "$(dirname "$0")/../fixtures/bedside_sheet_typical.txt" >"$sheet"
cmp -s "$out" "$sheet" || fail "the printed job is not the bedside sheet: $(diff "$out" "$sheet" | head)"
cmp -s <(iconv -f CP866 -t UTF-8 "$work/kor_bed_.tmp") "$sheet" || fail "kor_bed_.tmp is not the sheet"
cmp -s <(iconv -f CP866 -t UTF-8 "$report") "$expected" || fail "the report changed"
wait_for "Начало 08:00"
echo "ok"
