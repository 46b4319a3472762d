#!/usr/bin/env bash
# The screens the scripted terminal shows after the keys the Windows end-to-end tests type, made
# by MAKE_PICTURES and HELP_FILE of the Linux build into FOLDER (KORVELA_EXPECTED_CELLS of those
# tests): korvela.exe's console must hold them cell for cell, glyphs and attribute bytes.
set -euo pipefail
folder=${1:?usage: $0 FOLDER MAKE_PICTURES HELP_FILE}
make_pictures=${2:?}
help_file=${3:?}
mkdir -p "$folder"
road='"x" "24" Enter "4" Enter "500" Enter "500" Enter "500" Enter "500" Enter'
while read -r name script; do
  "$make_pictures" "$help_file" --cells "$script" >"$folder/$name.txt"
done <<SCRIPTS
title
result $road
result_left $road Left
result_help $road Left End Home F1
calculator "x" "24" Enter "99" Enter "x" F3 "12йЖ+7.5" Enter
SCRIPTS
