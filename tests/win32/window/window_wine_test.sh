#!/usr/bin/env bash
# korvela-window.exe under Wine on a virtual X display, in a Wine prefix and home of the test's
# own (FOLDER): driven by xdotool along the typical road, Left, F1, F3 and the farewell, each
# stop's screenshot compared pixel for pixel with the raster of the scripted terminal after the
# same keys (make_pictures, as the Linux window's test does); the message box's four tones
# unbroken in the file of SDL's disk audio driver; --version in a message box when standard
# output leads nowhere; without a display one line and status 2.
#   window_wine_test.sh KORVELA_WINDOW_EXE MAKE_PICTURES HELP_FILE FOLDER
set -euo pipefail
window=$(realpath -m "${1:?usage: $0 KORVELA_WINDOW_EXE MAKE_PICTURES HELP_FILE FOLDER}")
[ -e "$window" ] || { echo "SKIP: no $window: the Windows build was skipped" >&2; exit 77; }
pictures=$(realpath "${2:?}") help=$(realpath "${3:?}") folder=$(realpath -m "${4:?}")
for tool in wine xvfb-run xauth xdotool import compare; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
export HOME=$folder/home WINEPREFIX=$folder/prefix WINEDEBUG=-all
source "$(dirname "$0")/../../window/window_lib.sh"

if [ -z "${KORVELA_E2E_DISPLAY:-}" ]; then
  rm -rf "$folder"
  mkdir -p "$HOME"
  # No Wine audio driver in it: the tones go through SDL's disk driver, which needs none.
  bash "$(dirname "$0")/../make_prefix.sh" "$WINEPREFIX"
  without_display wine "$window"
  # The Wine of the runs above, which knew no display, must be gone before the one that does.
  wineserver -w
  KORVELA_E2E_DISPLAY=road xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
  wineserver -w
  echo ok
  exit 0
fi

work=$folder/work
pid=""
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; wineserver -k 2>/dev/null || true; }
trap cleanup EXIT
mkdir -p "$work/run"
cp "$help" "$work/run/kor_help.dat"

fail() {
  echo "FAIL: $*" >&2
  echo "screenshots and references kept in $work" >&2
  [ -s "$work/err" ] && { echo "--- standard error:" >&2; cat "$work/err" >&2; }
  exit 1
}

# --version from the Start menu or Explorer: no standard output, so a message box; Enter closes
# it and the program ends with 0.
(cd "$work/run" && exec wine start /wait /unix "$window" --version >"$work/out" 2>"$work/err") &
pid=$!
wait_window korvela-window
# The box's text cannot be read back from outside: its picture stays for a look after a failure.
import -window "$id" "$work/version.png" 2>/dev/null || true
xdotool key --delay 40 Return
finish 0
[ ! -s "$work/out" ] || fail "--version went to standard output too: $(cat "$work/out")"

# Tones into a file (a Windows path for the Windows program), so that the run is silent and what
# it sounded can be read back.
(cd "$work/run" && exec env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$(winepath -w "$work/tones.raw")" \
  wine "$window" 2>"$work/err") &
pid=$!
wait_window KORVELA
road_to_calculator
send Escape Escape F10 type:x Return
expect wrong_input
send space
farewell_with_tones
