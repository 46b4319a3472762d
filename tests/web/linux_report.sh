#!/usr/bin/env bash
# The report of the Linux program after the keys the page's test types before its F9 (the typical
# road with the wrong answer on the way, Left, F1 and Esc), printed to a stand-in lp: its bytes,
# to OUT.
#   linux_report.sh KORVELA OUT
source "$(dirname "$0")/../e2e/lib.sh"
out=${2:?usage: $0 KORVELA OUT}

keeping_lp
start 80 25 xterm-256color "PATH=$work/bin:/usr/bin:/bin $korvela"
wrong_drips
typical_drips
keys Left
wait_row 11 "$(table_row 2 6 1 27.7)"
keys F1
wait_for "PgUp/PgDn"
keys Escape
wait_gone "PgUp/PgDn"
keys F9
for ((i = 0; i < 200; i++)); do
  [ -s "$work/printed" ] && break
  sleep 0.05
done
[ -s "$work/kor_prn_.tmp" ] || fail "no report on disk"
cp "$work/kor_prn_.tmp" "$out"
