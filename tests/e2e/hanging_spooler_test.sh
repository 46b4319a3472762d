#!/usr/bin/env bash
# An lp that never finishes (a client waiting for a server it cannot reach): the waiting box stays
# only for the bound (shortened here), F9 pressed again meanwhile prints nothing more, then the
# message that the sheet is kept on disk, and the panel again with nothing of lp left running.
source "$(dirname "$0")/lib.sh"

mkdir -p "$work/bin"
cat >"$work/bin/lp" <<EOF
#!/bin/sh
echo run >>"$work/runs"
cat >/dev/null
sleep 300 & echo \$! >"$work/waiting"
wait
EOF
chmod 755 "$work/bin/lp"

start 80 25 xterm-256color "KORVELA_TEST_SPOOLER_WAIT_MS=2000 PATH=$work/bin:/usr/bin:/bin $korvela"
typical_road
keys F5
wait_for "У ПОСТЕЛИ: ЧАСЫ, мл/ч, КАПЛИ"
panel=$(screen)
keys F9
wait_for "Пожалуйста, подождите!"
begun=$(date +%s%N)
for _ in 1 2 3 4; do keys F9; sleep 0.1; done
keys Escape
wait_for "Принтер не принял документ" 10
waited=$((($(date +%s%N) - begun) / 1000000))
((waited >= 1500)) || fail "let go after ${waited} ms, before the bound"
screen | grep -qF "Он сохранен в файле kor_bed_.tmp" || fail "no word of the file kept"
[[ "$(wc -l <"$work/runs")" == 1 ]] || fail "lp started $(wc -l <"$work/runs") times"
[[ -s "$work/kor_bed_.tmp" ]] || fail "the sheet is not on disk"
pid=$(cat "$work/waiting")
state=
for ((i = 0; i < 40; i++)); do
  state=$(awk '/^State:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  [[ -z "$state" || "$state" == Z ]] && break
  sleep 0.05
done
[[ -z "$state" || "$state" == Z ]] || fail "what lp started is still running ($state)"
keys x
wait_gone "Принтер не принял документ"
[[ "$(screen)" == "$panel" ]] || fail "the panel did not come back as it was"
echo ok
