#!/usr/bin/env bash
# korvela.exe under Wine given back the console when it is interrupted: Wine turns SIGINT into
# the console's Ctrl+C event (the pane cannot type Ctrl+Break, and Ctrl+C is a key to the
# program), whose handler puts back the user's screen buffer and ends the program as Windows ends
# an interrupted one.
source "$(dirname "$0")/wine_lib.sh"

start_wine "cmd /c \"echo BEFORE-KORVELA & %KORVELA_EXE% & echo AFTER-KORVELA status %errorlevel%\""
wait_for "Когда прочтете" 20
keys x
wait_for "Введите сумма"
pid=$(korvela_pid)
[ -n "$pid" ] || fail "no korvela.exe in the pane"
kill -INT "$pid"
# STATUS_CONTROL_C_EXIT, 0xC000013A, as cmd reads it.
wait_for "AFTER-KORVELA status -1073741510"
screen | grep -qF "BEFORE-KORVELA" || fail "the user's console content is gone"
screen | grep -qF "Введите" && fail "the program's screen stayed"
echo ok
