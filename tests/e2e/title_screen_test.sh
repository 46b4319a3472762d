#!/usr/bin/env bash
# The title screen as the user sees it in tmux at 80x25 and in a larger window, and a key going on.
source "$(dirname "$0")/lib.sh"

check_title() {
  wait_for "Когда прочтете, нажмите любую клавишу !"
  local r3 r25
  r3=$(row 3); r25=$(row 25)
  [[ "${r3:13:1}" == "┌" && "${r3:70:1}" == "┐" ]] || fail "box corners on row 3: '$r3'"
  [[ "$(row 7)" == *"┬"*"┬"* ]] || fail "tab joints on row 7"
  [[ "$(row 9)" == "                        └"*"┘" ]] || fail "tab bottom on row 9: '$(row 9)'"
  [[ "${r25:4:39}" == "Когда прочтете, нажмите любую клавишу !" ]] || fail "hint on row 25: '$r25'"
  # Yellow (bright, 93 or bold 33) on blue (44) on row 25; yellow on black in the box.
  local e25
  e25=$(screen_escapes | sed -n 25p)
  [[ "$e25" == *$'\e[44m'*$'\e[93m'* || "$e25" == *$'\e[93m'*$'\e[44m'* ]] \
    || fail "row 25 is not yellow on blue: $(cat -v <<<"$e25" | head -c 200)"
}

start 80 25 xterm-256color "$korvela"
check_title
keys x
wait_for "Введите сумма"
keys F10
press_until q "[exit 0]"  # the farewell picture waits for a key
tm kill-server

start 100 30 tmux-256color "$korvela"
check_title
[[ "$(row 26)" =~ ^\ *$ ]] || fail "row 26 of a larger window is not empty"
keys Enter
wait_for "Введите сумма"
keys F10
press_until q "[exit 0]"  # the farewell picture waits for a key
echo "ok"
