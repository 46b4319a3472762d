#!/usr/bin/env bash
# Makes a Wine prefix for the Windows tests and benchmarks (WINEPREFIX), once: its first start is
# the slow one. Every one of them, shared by a run or a test's own, is set up alike here:
# - no downloads of Mono or Gecko while it is made, and neither they nor winemenubuilder (which
#   would turn the installer's Start-menu entries into desktop menu entries in HOME) loaded later:
#   disabled in the prefix's registry, so no caller needs WINEDLLOVERRIDES;
# - no audio driver: Wine's ALSA driver would write its complaints about a machine without a
#   sound card into the pane, and the program is to go on in silence there. The window test's
#   tones are not affected: SDL's disk audio driver writes them to a file without Wine's driver.
# The caller sets HOME where the prefix is to keep the user's folders, if not the machine's own.
# Waits until its wineserver is gone, so that each test starts a fresh one.
set -euo pipefail
prefix=${1:?usage: $0 PREFIX}
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
if [ ! -f "$prefix/.korvela-ready" ]; then
  wineboot -i >/dev/null 2>&1
  for dll in mscoree mshtml winemenubuilder.exe; do
    wine reg add 'HKCU\Software\Wine\DllOverrides' /v "$dll" /d '' /f >/dev/null 2>&1
  done
  wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d '' /f >/dev/null 2>&1
  wineserver -w
  touch "$prefix/.korvela-ready"
fi
wineserver -w
