#!/usr/bin/env bash
# F9 through the real print spooler: a CUPS scheduler of the test's own, listening only on a
# socket in a temporary folder, with a queue that writes every job to a file. The typical road
# is printed and the job must hold the report as UTF-8 text, while the report on disk is CP866;
# then the bedside sheet through the same queue. Exits 77 (skipped) when no scheduler can be
# started here, saying why.
source "$(dirname "$0")/lib.sh"

skip() {
  echo "SKIP: $*"
  exit 77
}
for tool in cupsd lpadmin lp lpstat iconv; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/deps installs it)"
done

cups=$(mktemp -d)
cupsd_pid=""
stop_cups() {
  [ -n "$cupsd_pid" ] && kill "$cupsd_pid" 2>/dev/null && wait "$cupsd_pid" 2>/dev/null
  rm -rf "$cups"
  cleanup
}
trap stop_cups EXIT

# Filters run as the scheduler's unprivileged user and must reach the spool inside this folder.
chmod 755 "$cups"
mkdir -p "$cups"/{conf,spool/tmp,cache,state,log,home}
socket=$cups/cups.sock
cat >"$cups/conf/cupsd.conf" <<EOF
Listen $socket
LogLevel debug
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
EOF
cat >"$cups/conf/cups-files.conf" <<EOF
FileDevice Yes
ServerRoot $cups/conf
RequestRoot $cups/spool
TempDir $cups/spool/tmp
CacheDir $cups/cache
StateDir $cups/state
ErrorLog $cups/log/error_log
AccessLog $cups/log/access_log
PageLog $cups/log/page_log
EOF
# A text printer whose one filter passes the job through unchanged. A raw queue would not do: the
# scheduler writes nothing to a file device when a job needs no filter at all.
cat >"$cups/text.ppd" <<'EOF'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "TEXTFILE.PPD"
*Manufacturer: "Test"
*Product: "(Text file)"
*ModelName: "Text file"
*ShortNickName: "Text file"
*NickName: "Text file"
*PSVersion: "(3010.000) 0"
*cupsVersion: 2.4
*cupsFilter: "text/plain 0 gziptoany"
*OpenUI *PageSize: PickOne
*DefaultPageSize: A4
*PageSize A4: ""
*CloseUI: *PageSize
*DefaultImageableArea: A4
*ImageableArea A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4: "595 842"
EOF

cupsd -f -c "$cups/conf/cupsd.conf" -s "$cups/conf/cups-files.conf" >"$cups/log/stdout" 2>&1 &
cupsd_pid=$!
for ((i = 0; i < 100; i++)); do
  lpstat -h "$socket" -r 2>/dev/null | grep -q "is running" && break
  kill -0 "$cupsd_pid" 2>/dev/null || { cupsd_pid=""; break; }
  sleep 0.1
done
if ! lpstat -h "$socket" -r 2>/dev/null | grep -q "is running"; then
  skip "cupsd could not be started: $(tail -n 5 "$cups/log/stdout" "$cups/log/error_log" 2>/dev/null | tr '\n' ' ')"
fi
out=$cups/printed
lpadmin -h "$socket" -p test -E -v "file://$out" -P "$cups/text.ppd" 2>>"$cups/log/lpadmin" \
  || fail "lpadmin could not create the queue: $(cat "$cups/log/lpadmin")"
lpadmin -h "$socket" -d test 2>>"$cups/log/lpadmin" || fail "lpadmin could not make it the default"

# The program with the scheduler as its default server and no destination of the user's.
start 80 25 xterm-256color \
  "env -u PRINTER -u LPDEST CUPS_SERVER=$socket HOME=$cups/home $korvela"
wait_for "Когда прочтете, нажмите любую клавишу !"
keys x
wait_for "Введите сумма"
keys 24 Enter
wait_for "Сколько всего капельниц?"
keys 4 Enter
for ending in 1-ой 2-ой 3-ей 4-ой; do
  wait_for "Введите объем $ending"
  keys 500 Enter
done
wait_for "27.8 кап/мин."
keys F9

for ((i = 0; i < 200; i++)); do
  lpstat -h "$socket" -W completed -o test 2>/dev/null | grep -q "^test-" && break
  sleep 0.1
done
lpstat -h "$socket" -W completed -o test | grep -q "^test-" \
  || fail "no job completed; scheduler log: $(grep -E '^[EW]' "$cups/log/error_log" | tail -n 5)"
[ "$(lpstat -h "$socket" -W completed -o test | wc -l)" -eq 1 ] || fail "more than one job"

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
# the worked plan (the fixture, dated today) in UTF-8.
keys F5
wait_for "У ПОСТЕЛИ"
keys F4
wait_for "Время начала"
keys -l 08:00
keys Enter
wait_for "Начало 08:00"
keys F9
for ((i = 0; i < 200; i++)); do
  [ "$(lpstat -h "$socket" -W completed -o test 2>/dev/null | wc -l)" -ge 2 ] && break
  sleep 0.1
done
[ "$(lpstat -h "$socket" -W completed -o test | wc -l)" -eq 2 ] || fail "no second job completed"
sheet=$cups/sheet
sed "s/23\.12\.2026/$(date +%d.%m.%Y)/; s/\$/\r/" \
  "$(dirname "$0")/../fixtures/bedside_sheet_typical.txt" >"$sheet"
cmp -s "$out" "$sheet" || fail "the printed job is not the bedside sheet: $(diff "$out" "$sheet" | head)"
cmp -s <(iconv -f CP866 -t UTF-8 "$work/kor_bed_.tmp") "$sheet" || fail "kor_bed_.tmp is not the sheet"
cmp -s <(iconv -f CP866 -t UTF-8 "$report") "$expected" || fail "the report changed"
wait_for "Начало 08:00"
echo "ok"
