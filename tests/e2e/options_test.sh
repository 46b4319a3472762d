#!/usr/bin/env bash
# The command line: --version and --help on standard output with status 0, answered without a
# terminal; any other argument one line on standard error with status 2; no argument at all is
# the program as always, at its title screen.
source "$(dirname "$0")/lib.sh"

version=$(sed -n 's/^project(korvela VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
[[ -n "$version" ]] || fail "no version in CMakeLists.txt"

# run ARGS...: the program with no terminal at all (input, output and errors are files).
run() {
  status=0
  "$korvela" "$@" </dev/null >"$work/out" 2>"$work/err" || status=$?
}

run --version
[[ $status == 0 ]] || fail "--version: status $status"
[[ ! -s "$work/err" ]] || fail "--version wrote errors: $(cat "$work/err")"
[[ "$(sed -n 1p "$work/out")" == "korvela $version" ]] || fail "--version line 1: $(sed -n 1p "$work/out")"
[[ "$(wc -l <"$work/out")" == 2 && "$(sed -n 2p "$work/out")" == *"MIT"* ]] \
  || fail "--version does not end with the licence: $(cat "$work/out")"

run --help
[[ $status == 0 ]] || fail "--help: status $status"
[[ ! -s "$work/err" ]] || fail "--help wrote errors: $(cat "$work/err")"
help=$(cat "$work/out")
iconv -f UTF-8 -t UTF-8 "$work/out" >/dev/null || fail "--help is not UTF-8"
[[ "$(wc -L <"$work/out")" -le 80 ]] || fail "--help has lines over 80 columns"
for text in "Использование: korvela" kor_help.dat kor_prn_.tmp kor_bed_.tmp 'kor-!!!!.err' PRINTER LPDEST TERM \
  F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 Esc "Код завершения" "сверяйте их с назначением" /share/korvela/kor_help.dat; do
  [[ "$help" == *"$text"* ]] || fail "--help does not mention $text"
done
for s in 0 1 2; do
  grep -qE "^  $s  " "$work/out" || fail "--help does not explain exit status $s"
done
[[ "$help" == *"дописывается"* ]] || fail "--help does not say the crash log is appended to"

for bad in --bogus -h "" x --help=1; do
  run "$bad"
  [[ $status == 2 ]] || fail "'$bad': status $status"
  [[ ! -s "$work/out" ]] || fail "'$bad' wrote to standard output"
  [[ "$(wc -l <"$work/err")" == 1 ]] || fail "'$bad': not one line: $(cat "$work/err")"
  [[ "$(cat "$work/err")" == "korvela: "*"«$bad»"*"korvela --help" ]] \
    || fail "'$bad': $(cat "$work/err")"
done
# An argument after a good option is not passed over.
run --version extra
[[ $status == 2 && "$(cat "$work/err")" == *"«extra»"* ]] || fail "--version extra: $status"

# Nothing in the folder changed, and without an argument the title screen comes up as always.
[[ "$(ls -A "$work")" == $'err\nout' ]] || fail "files left: $(ls -A "$work")"
start 80 25 xterm-256color "$korvela"
wait_for "Когда прочтете, нажмите любую клавишу !"
[[ "$(row 3)" == *"┌"*"┐"* ]] || fail "no title box"
keys x
wait_for "Введите суммаpную длительность инфузии, в часах?"
keys F10
press_until q "[exit 0]"
echo ok
