#!/usr/bin/env bash
# korvela.exe under Wine in a console smaller than 80x25: the Linux program's notice to enlarge
# it, centred, instead of the screen, which no key typed meanwhile brings back.
source "$(dirname "$0")/wine_lib.sh"

start_wine_sized 70 20 "cmd /c \"%KORVELA_EXE% & echo AFTER-KORVELA status %errorlevel%\""
wait_for "Увеличьте окно терминала до 80×25" 20
[[ "$(row 10)" == "                  Увеличьте окно терминала до 80×25" ]] || fail "row 10: '$(row 10)'"
screen | grep -qF "Когда прочтете" && fail "the screen shows behind the notice"
keys x Enter F10
sleep 0.5
screen | grep -qF "Увеличьте окно" || fail "the notice went on a key"
# Ended from outside, as Wine ends a process on SIGTERM (Ctrl+C from outside is a key now).
kill -TERM "$(korvela_pid)"
wait_for "AFTER-KORVELA status"
echo ok
