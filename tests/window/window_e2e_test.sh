#!/usr/bin/env bash
# korvela-window end to end on a virtual X display: driven by xdotool along the typical road,
# each stop's screenshot compared pixel for pixel with the raster of the scripted terminal's page
# after the same keys; the message box's tones in the sound file; closing the window ends the
# program; Alt+Enter toggles full screen under a window manager; without a display it says so in
# one line and exits 2.
#   window_e2e_test.sh KORVELA_WINDOW MAKE_PICTURES CLOSE_WINDOW HELP_FILE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
window=$(realpath "${1:?}") pictures=$(realpath "${2:?}") closer=$(realpath "${3:?}")
help=$(realpath "${4:?}")
# The sanitizer build: leaks of the system's libraries are not the program's; the report of the
# suppressions used would be one more line on standard error.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/lsan.supp}:print_suppressions=0
source "$here/window_lib.sh"

if [ -z "${KORVELA_E2E_DISPLAY:-}" ]; then
  for tool in xvfb-run xauth xdotool import compare convert; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
  done
  without_display "$window"
  KORVELA_E2E_DISPLAY=road xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
  # A screen that holds the window twice its size, for the scaling and the closing.
  KORVELA_E2E_DISPLAY=close xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" "$@"
  # Full screen needs a window manager to grant it: a screen of exactly twice the window's size.
  command -v openbox >/dev/null || { echo "FAIL: openbox is not installed (scripts/deps)"; exit 1; }
  KORVELA_E2E_DISPLAY=fullscreen xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" "$@"
  echo ok
  exit 0
fi

work=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/run"
cp "$help" "$work/run/kor_help.dat"

fail() {
  echo "FAIL: $*" >&2
  local keep
  keep=$(mktemp -d /tmp/korvela-window-e2e-XXXXXX)
  cp "$work"/*.png "$keep"/ 2>/dev/null || true
  echo "screenshots and references kept in $keep" >&2
  [ -s "$work/err" ] && { echo "--- standard error:" >&2; cat "$work/err" >&2; }
  exit 1
}

# start [ENV...]: the program in its folder; sets pid and id (its window).
start() {
  (cd "$work/run" && exec env "$@" "$window" 2>"$work/err") &
  pid=$!
  wait_window KORVELA
}

if [ "$KORVELA_E2E_DISPLAY" = road ]; then
  # Tones into a file, so that the run is silent and what it sounded can be read back.
  start SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/tones.raw"
  road_to_calculator
  send Escape Escape F10 type:Привет
  expect cyrillic
  send Return
  expect wrong_input
  send space
  expect question_again
  farewell_with_tones
elif [ "$KORVELA_E2E_DISPLAY" = fullscreen ]; then
  openbox >/dev/null 2>&1 &
  wm=$!
  trap 'kill $wm 2>/dev/null; cleanup' EXIT
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
    sleep 0.1
  done
  # openbox names itself before it has finished starting: a window mapped in between is never
  # managed (seen here). Let it settle.
  sleep 1
  start SDL_AUDIODRIVER=dummy
  expect title
  # Alt+Enter: the whole screen, the picture at twice its size; again: back to the window.
  xdotool key --delay 40 alt+Return
  expect title_full_screen 2 1280 800
  xdotool key --delay 40 alt+Return
  expect title_window_again
  send space type:7 Return
  expect hours_typed
  "$closer" "$id"
  finish 1
else
  # No sound device: the window works, and the first tone says so in one line.
  start SDL_AUDIODRIVER=no-such-driver
  expect title
  # Resized: the largest whole multiple that fits, centred on black.
  xdotool windowmove "$id" 0 0 windowsize "$id" 1500 900
  expect title_twice 2 1500 900
  send space type:x Return
  expect wrong_input_twice 2 1500 900
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "without sound: not one line on standard error"
  # Closed while the message box waits for a key.
  "$closer" "$id"
  finish 1
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "closed: more on standard error"
  # Closed while the waiting box is up for an lp that never finishes: at once, not after the
  # spooler's wait, and nothing of lp is left running.
  mkdir -p "$work/bin"
  printf '#!/bin/sh\ncat >/dev/null\nsleep 300 & echo $! >"%s/waiting"\nwait\n' "$work" \
    >"$work/bin/lp"
  chmod 755 "$work/bin/lp"
  script=""
  start SDL_AUDIODRIVER=dummy PATH="$work/bin:/usr/bin:/bin"
  typical_road result_again
  send F9
  for _ in $(seq 100); do [ -s "$work/waiting" ] && break; sleep 0.05; done
  [ -s "$work/waiting" ] || fail "lp did not start"
  begun=$(date +%s)
  "$closer" "$id"
  finish 1
  [ $(($(date +%s) - begun)) -lt 10 ] || fail "the window closed only after the spooler's wait"
  state=$(awk '/^State:/ {print $2}' "/proc/$(cat "$work/waiting")/status" 2>/dev/null || true)
  [ -z "$state" ] || [ "$state" = Z ] || fail "what lp started is still running ($state)"
fi
