#!/usr/bin/env bash
# A terminal without colours (TERM=vt100): the selected pair of drips stands out from the other
# rows, and neighbouring bars stay apart.
source "$(dirname "$0")/lib.sh"

reversed() { screen_escapes | sed -n "${1}p" | grep -qE $'\e\\[([0-9]+;)*7m'; }

start 80 25 vt100 "$korvela"
typical_road
dark="$(printf '▓%.0s' {1..18})"; light="$(printf '█%.0s' {1..18})"
[[ "$(row 6)" == "  $light$dark$light$dark" ]] || fail "bars on row 6: '$(row 6)'"
reversed 10 && reversed 11 || fail "the selected pair is not reversed"
! reversed 12 && ! reversed 13 || fail "rows outside the pair are reversed"

keys Down  # the pair is now drips 2 and 3
wait_for "кап/мин."
for ((i = 0; i < 100; i++)); do reversed 12 && break; sleep 0.05; done
reversed 11 && reversed 12 || fail "the pair 2 and 3 is not reversed"
! reversed 10 && ! reversed 13 || fail "rows outside the pair 2 and 3 are reversed"
[[ "$(row 10)" == "$(table_row 1 6 0 27.8)" ]] || fail "drip 1: '$(row 10)'"
echo "ok"
