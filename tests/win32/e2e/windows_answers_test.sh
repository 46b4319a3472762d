#!/usr/bin/env bash
# korvela.exe's answers to its command line (--help, --version, an unknown option) on the console
# read back from the console's own buffer: Cyrillic as the characters it is, whatever the
# console's code page; sent to a pipe, the same answer as UTF-8.
source "$(dirname "$0")/wine_lib.sh"

start_wine "cmd /c \"%KORVELA_EXE% --help & %KORVELA_EXE% --version & %KORVELA_EXE% --bogus & pause\""
wait_for "--bogus" 20
shown=$(wine "$cells_exe" cmd.exe | cut -f1 | sed 's/ *$//')
for line in "  2  неизвестный параметр или ввод программы — не консоль" \
  "Лицензия MIT (MIT License): свободная программа без каких-либо гарантий." \
  "korvela: неизвестный параметр «--bogus»; параметры: korvela --help"; do
  grep -qxF -- "$line" <<<"$shown" || fail "not on the console: $line"$'\n'"$shown"
done
keys x

piped=$(wine "$korvela_exe" --help | tr -d '\r')
[[ $piped == "Использование: korvela [--help | --version | --documents]"* ]] ||
  fail "--help to a pipe: $(head -c 200 <<<"$piped")"
echo ok
