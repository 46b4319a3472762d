#!/usr/bin/env bash
# Without the help file F1 shows an empty help window and leaves the file behind, created empty.
source "$(dirname "$0")/lib.sh"

mkdir "$work/run"
help_at_hours run
wait_for "PgUp/PgDn"
[[ "$(row 5)" == "   ╔"*"╗" && "$(row 21)" == "   ╚"*"╝" ]] || fail "no help window frame"
for r in $(seq 6 20); do
  [[ "$(row "$r")" =~ ^\ {3}║\ {71}║\ *$ ]] || fail "help row $r is not empty: '$(row "$r")'"
done
[[ -f "$work/run/kor_help.dat" && ! -s "$work/run/kor_help.dat" ]] || fail "no empty help file"
keys Escape
still_usable
# Once there, the empty file is opened again as it is.
keys F1
wait_for "PgUp/PgDn"
keys Escape
wait_for "Сколько всего капельниц?"
[[ "$(ls -A "$work/run")" == "kor_help.dat" ]] || fail "other files: $(ls -A "$work/run")"
echo ok
