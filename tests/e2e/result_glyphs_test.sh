#!/usr/bin/env bash
# The result screen's glyphs on other terminal types: full-block bars and the arrows of the key
# hints come out as such, not as line-drawing letters or question marks.
source "$(dirname "$0")/lib.sh"

for term in screen linux; do
  start 80 25 "$term" "$korvela"
  typical_road
  [[ "$(row 6)" == "$typical_bars" ]] || fail "TERM=$term: bars on row 6: '$(row 6)'"
  [[ "$(row 10)" == "$(table_row 1 6 0 27.8)" ]] || fail "TERM=$term: drip 1: '$(row 10)'"
  [[ "$(row 25)" == "←/→-влево/впpаво ↑/↓-выбоp Esc/F10-выход"* ]] \
    || fail "TERM=$term: arrows on row 25: '$(row 25)'"
done
echo "ok"
