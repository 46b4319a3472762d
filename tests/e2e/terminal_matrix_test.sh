#!/usr/bin/env bash
# The title and result screens of the typical road under the terminal types people use: glyphs
# of frames, blocks and arrows, and the bright colours (bold where only 8 colours exist).
source "$(dirname "$0")/lib.sh"

declare -A bright=([xterm-256color]=$'\e[93m' [tmux-256color]=$'\e[93m' [screen]=$'\e[1m\e[33m'
                   [linux]=$'\e[1m\e[33m' [xterm]=$'\e[1m\e[33m')
for term in xterm-256color tmux-256color screen linux xterm; do
  start 80 25 "$term" "$korvela"
  wait_for "Когда прочтете"
  r3=$(row 3); r9=$(row 9)
  [[ "${r3:13:1}${r3:70:1}${r9:24:1}${r9:59:1}" == "┌┐└┘" ]] || fail "TERM=$term: title box corners"
  e25=$(screen_escapes | sed -n 25p)
  [[ "$e25" == *$'\e[44m'*"${bright[$term]}Когда"* ]] || fail "TERM=$term: yellow on blue: $(cat -v <<<"$e25" | head -c 80)"

  typical_road
  [[ "$(row 6)" == "$typical_bars" ]] || fail "TERM=$term: bars on row 6: '$(row 6)'"
  [[ "$(row 10)" == "$(table_row 1 6 0 27.8)" ]] || fail "TERM=$term: drip 1: '$(row 10)'"
  [[ "$(row 25)" == "←/→-влево/впpаво ↑/↓-выбоp Esc/F10-выход"* ]] \
    || fail "TERM=$term: arrows on row 25: '$(row 25)'"
  e6=$(screen_escapes | sed -n 6p); e10=$(screen_escapes | sed -n 10p)
  [[ "$e6" == *$'\e[36m'*$'\e[34m'* ]] || fail "TERM=$term: cyan and blue bars: $(cat -v <<<"$e6" | head -c 80)"
  [[ "$e10" == *$'\e[41m'* && "$e10" == *"${bright[$term]}"* ]] \
    || fail "TERM=$term: highlighted numbers yellow on red: $(cat -v <<<"$e10" | head -c 120)"
done
echo "ok"
