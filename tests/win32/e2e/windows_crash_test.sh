#!/usr/bin/env bash
# The console given back on a crash and on Ctrl+Break: a program on the console backend
# (crash_probe.exe) that faults, one whose C++ exception escapes, and one sent Ctrl+Break. Each
# way the user's console and its content are back, the fault with the notice of the unhandled
# exception and Windows' status for it, Ctrl+Break with the status of an interrupted program.
source "$(dirname "$0")/wine_lib.sh"
probe=${5:?usage: $0 korvela.exe kor_help.dat console_cells.exe PREFIX crash_probe.exe}
cp "$probe" "$program_dir/"
export PROBE_EXE="Z:${program_dir//\//\\}\\crash_probe.exe"

for how in fault throw break; do
  start_wine "cmd /c \"echo BEFORE-PROBE & %PROBE_EXE% $how & echo AFTER-PROBE status %errorlevel%\""
  wait_for "CRASH-PROBE" 20
  keys x
  wait_for "AFTER-PROBE status"
  screen | grep -qF "BEFORE-PROBE" || fail "$how: the user's console content is gone"
  screen | grep -qF "CRASH-PROBE" && fail "$how: the probe's screen stayed"
  if [ "$how" = fault ]; then
    # STATUS_ACCESS_VIOLATION, 0xC0000005, as cmd reads it.
    wait_for "AFTER-PROBE status -1073741819"
    screen | grep -qF "korvela: аварийное завершение, исключение 0xC0000005" || fail "no notice"
  fi
  # STATUS_CONTROL_C_EXIT, 0xC000013A.
  [ "$how" != break ] || wait_for "AFTER-PROBE status -1073741510"
done
echo ok
