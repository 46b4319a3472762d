#!/usr/bin/env bash
# korvela.exe under Wine prints through GDI: with a CUPS scheduler of the test's own whose default
# queue takes PostScript, Wine's printer driver turns the drawn pages into a PostScript job. F9 on
# the typical road must give one job of one page, titled as the report, drawn in a fixed-pitch
# font, and no message; the report is on disk as well. With the scheduler stopped, the wait ends
# at the bound with the message that the report is kept. A prefix of the test's own: the printer
# it learns of would stay in a shared one, where the road test expects none.
source "$(dirname "$0")/wine_lib.sh"
cups_format=application/vnd.cups-postscript
source "$(dirname "$0")/../../e2e/private_cups.sh"
export CUPS_SERVER=$socket HOME=$cups/home
export WINEPREFIX=$work/prefix
trap 'wineserver -k 2>/dev/null || true; stop_cups' EXIT
bash "$(dirname "$0")/../make_prefix.sh" "$WINEPREFIX"

start_wine '"$KORVELA_EXE"'
typical_road
keys F9
wait_jobs 1 "Принтер не принял"
head -c 20 "$out" | grep -q '^%!PS' || fail "the job is not PostScript: $(head -c 80 "$out")"
grep -aqx '%%Title: kor_prn_.tmp' "$out" || fail "the job's title"
grep -aqx '%%Pages: 1' "$out" || fail "not one page: $(grep -a '%%Pages' "$out")"
grep -aq 'Mono\|Courier' "$out" || fail "no fixed-pitch font in the job"
wait_for "27.8 кап/мин."
screen | grep -qF "Принтер не принял" && fail "the message came although the job was taken"
iconv -f CP866 -t UTF-8 "$work/kor_prn_.tmp" | grep -q " 4-я капельница:.* 6 час.  0 мин." ||
  fail "the report on disk is not the plan"

# A scheduler that takes the connection and never answers (stopped): the waiting box stays only
# for the bound (shortened here, as on Linux), then the message, the report stays on disk, and
# the result screen comes back.
rm "$work/kor_prn_.tmp"
start 80 25 xterm-256color "KORVELA_TEST_SPOOLER_WAIT_MS=3000 wine \"\$KORVELA_EXE\""
typical_road
kill -STOP "$cupsd_pid"
trap 'kill -CONT "$cupsd_pid"; wineserver -k 2>/dev/null || true; stop_cups' EXIT
keys F9
wait_for "Пожалуйста, подождите!"
begun=$(date +%s%N)
wait_for "Принтер не принял документ" 30
waited=$((($(date +%s%N) - begun) / 1000000))
((waited >= 2500)) || fail "let go after ${waited} ms, before the bound"
screen | grep -qF "Он сохранен в файле kor_prn_.tmp" || fail "no word of the file kept"
iconv -f CP866 -t UTF-8 "$work/kor_prn_.tmp" | grep -q " 4-я капельница:.* 6 час.  0 мин." ||
  fail "the report on disk is not the plan"
kill -CONT "$cupsd_pid"
keys x
wait_gone "Принтер не принял документ"
wait_row 13 "$(table_row 4 6 0 27.8)"
echo ok
