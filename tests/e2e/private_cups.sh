# A CUPS scheduler of the test's own, listening only on a socket in a temporary folder, with a
# default queue "test" that writes every job to the file $out; sourced after lib.sh. The queue's
# one filter passes jobs of $cups_format (text/plain unless set before) through unchanged. Exits
# 77 (skipped) when no scheduler can be started here, saying why. Sets $cups, $socket, $out.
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
  # cupsd ends on the signal with a status that is not 0: the cleanup goes on all the same.
  [ -z "$cupsd_pid" ] || { kill "$cupsd_pid"; wait "$cupsd_pid"; } 2>/dev/null || true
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
cat >"$cups/text.ppd" <<EOF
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
*cupsFilter: "${cups_format:-text/plain} 0 gziptoany"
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


# completed_jobs: how many jobs the queue has completed.
completed_jobs() { lpstat -h "$socket" -W completed -o test 2>/dev/null | grep -c "^test-" || true; }

# wait_jobs N [TEXT]: waits until the queue has completed N jobs in all, failing at once should
# the pane show TEXT (the program's message that the job was not taken), and then unless it has
# completed exactly N.
wait_jobs() {
  local n=$1 text=${2:-} i
  for ((i = 0; i < 300; i++)); do
    (($(completed_jobs) >= n)) && break
    [ -n "$text" ] && screen | grep -qF -- "$text" && fail "the program says: $text"
    sleep 0.1
  done
  local done_jobs
  done_jobs=$(completed_jobs)
  ((done_jobs >= n)) ||
    fail "$done_jobs of $n jobs completed; scheduler log: $(grep -E '^[EW]' "$cups/log/error_log" | tail -n 5)"
  ((done_jobs == n)) || fail "$done_jobs jobs completed, not $n"
}
