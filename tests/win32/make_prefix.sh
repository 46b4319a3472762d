#!/usr/bin/env bash
# Makes the Wine prefix the Windows tests of one run share (WINEPREFIX), once: its first start
# is the slow one. It has no audio driver: Wine's ALSA driver would write its complaints about a
# machine without a sound card into the pane, and the program is to go on in silence there.
# Waits until its wineserver is gone, so that each test starts a fresh one.
set -euo pipefail
prefix=${1:?usage: $0 PREFIX}
export WINEPREFIX=$prefix WINEDEBUG=-all
if [ ! -f "$prefix/.korvela-ready" ]; then
  wineboot -i >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d '' /f >/dev/null 2>&1
  wineserver -w
  touch "$prefix/.korvela-ready"
fi
wineserver -w
