#!/usr/bin/env bash
# The Windows build and its tests, as one test of the Linux build: korvela.exe and the tests
# cross-built with MinGW-w64 into FOLDER, then run under Wine by the Windows build's own ctest.
# MAKE_PICTURES and HELP_FILE (of the Linux build) give the screens the scripted terminal shows
# after the keys the end-to-end tests type: korvela.exe's console must hold them cell for cell.
# Skipped (77) where MinGW-w64 or Wine is missing: scripts/deps windows installs them.
set -euo pipefail
folder=$(realpath -m "${1:?usage: $0 FOLDER MAKE_PICTURES HELP_FILE}")
make_pictures=$(realpath "${2:?}")
help_file=$(realpath "${3:?}")
cd "$(dirname "$0")/../.."
for tool in x86_64-w64-mingw32-g++-posix wine; do
  command -v "$tool" >/dev/null || { echo "SKIP: no $tool" >&2; exit 77; }
done
KORVELA_WINDOWS_TESTS=ON KORVELA_WINDOWS_BUILD="$folder/build" scripts/windows "$folder/out" >/dev/null

export KORVELA_EXPECTED_CELLS=$folder/expected
mkdir -p "$KORVELA_EXPECTED_CELLS"
road='"x" "24" Enter "4" Enter "500" Enter "500" Enter "500" Enter "500" Enter'
while read -r name script; do
  "$make_pictures" "$help_file" --cells "$script" >"$KORVELA_EXPECTED_CELLS/$name.txt"
done <<SCRIPTS
title
result $road
result_left $road Left
result_help $road Left End Home F1
calculator "x" "24" Enter "99" Enter "x" F3 "12йЖ+7.5" Enter
SCRIPTS
ctest --test-dir "$folder/build" -j "${KORVELA_JOBS:-4}" --output-on-failure --timeout 300
