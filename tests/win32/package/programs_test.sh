#!/usr/bin/env bash
# The Windows programs as Windows sees them: korvela-window.exe a GUI program, korvela.exe a
# console one; each linked so that it needs no DLL but Windows' own; each with the window's icon
# (16 to 256 pixels) and a version resource naming the product, the version and the licence.
#   programs_test.sh FOLDER VERSION
set -euo pipefail
folder=$(realpath -m "${1:?usage: $0 FOLDER VERSION}") version=${2:?}
[ -d "$folder" ] || { echo "SKIP: no $folder: the Windows build was skipped" >&2; exit 77; }
command -v x86_64-w64-mingw32-objdump >/dev/null || { echo "SKIP: no MinGW-w64" >&2; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }
# What every Windows since 7 has in its system folder; anything else would have to come along.
windows_own="ADVAPI32.dll GDI32.dll IMM32.dll KERNEL32.dll msvcrt.dll ole32.dll OLEAUT32.dll
  SETUPAPI.dll SHELL32.dll USER32.dll VERSION.dll WINMM.dll WINSPOOL.DRV"
for entry in "korvela-window|Windows GUI|КОРВЕЛА в собственном окне" \
  "korvela|Windows CUI|КОРВЕЛА — план внутривенной инфузии"; do
  IFS='|' read -r name subsystem description <<<"$entry"
  exe=$folder/$name.exe
  headers=$(x86_64-w64-mingw32-objdump -p "$exe")
  grep -q "^Subsystem.*($subsystem)" <<<"$headers" || fail "$name.exe is not a $subsystem program"
  while read -r dll; do
    [[ " $(echo $windows_own) " == *" $dll "* ]] || fail "$name.exe needs $dll"
  done < <(sed -n 's/^\tDLL Name: //p' <<<"$headers")
  grep -q "DLL Name: KERNEL32.dll" <<<"$headers" || fail "no imports read from $name.exe"
  resources=$(x86_64-w64-mingw32-windres -i "$exe" -O rc)
  # The icon group: 16, 24, 32, 48, 64 and 256 (written 0) pixels, 32 bits each.
  sizes=$(sed -n 's/^ *"\\\([0-7]*\)\\\([0-7]*\)\\000\\000", 1, 32,.*/\1 \2/p' <<<"$resources" |
    while read -r w h; do [ "$w" = "$h" ] && echo $((8#$w == 0 ? 256 : 8#$w)); done | tr '\n' ' ')
  [ "$sizes" = "16 24 32 48 64 256 " ] || fail "$name.exe's icon has the sizes: $sizes"
  for value in "\"ProductName\", \"KORVELA\"" "\"ProductVersion\", \"$version\"" \
    "\"FileVersion\", \"$version\"" "\"OriginalFilename\", \"$name.exe\"" "MIT (MIT License)"; do
    grep -qF -- "$value" <<<"$resources" || fail "$name.exe's version resource has no $value"
  done
  [[ $resources == *"FILEVERSION ${version//./, }, 0"* ]] || fail "$name.exe: FILEVERSION"
  # windres writes what is not ASCII as \xnnnn.
  described=$(grep -F '"FileDescription"' <<<"$resources" | sed 's/.*L"\(.*\)"/\1/')
  decoded=$(printf '%b' "$(sed 's/\\x\([0-9a-f]\{4\}\)/\\u\1/g' <<<"$described")")
  [ "$decoded" = "$description" ] || fail "$name.exe is described as: $decoded"
done
echo ok
