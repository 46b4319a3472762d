#!/usr/bin/env bash
# korvela.exe under Wine with Unix links and FIFOs where its files belong. Wine shows a link as
# the plain file it points to, with no reparse point to refuse, so nothing is opened for writing
# through a name: a dangling link as the help file (with none beside the program) is replaced by
# the empty help file, a link as the crash log by the log; the far ends stay as they were. A
# FIFO or a link to the null device as the report fails as a folder does (error 75), as on Linux.
source "$(dirname "$0")/wine_lib.sh"

echo "kept" >"$work/guarded"
mkdir "$work/elsewhere"
# A copy of the program with no help file beside it.
mkdir "$work/bare"
cp "$korvela_exe" "$work/bare/"
export BARE_EXE="Z:${work//\//\\}\\bare\\korvela.exe"

outcome() {
  wait_for "[exit " 20
  screen | grep -E "ошибка|\[exit" | sed 's/ *$//'
}

# The help file: F1 at the first question makes it empty in place of the link.
mkdir "$work/help-link"
ln -s "$work/elsewhere/kor_help.dat" "$work/help-link/kor_help.dat"
help_at_hours help-link 'wine "$BARE_EXE"' 20
wait_for "PgUp/PgDn-движ.по тексту"  # the help window, with no text in an empty file
keys Escape
wait_gone "PgUp/PgDn-движ.по тексту"
still_usable
[ -z "$(ls -A "$work/elsewhere")" ] || fail "made at the link's far end: $(ls -A "$work/elsewhere")"
[[ -f "$work/help-link/kor_help.dat" && ! -L "$work/help-link/kor_help.dat" &&
  ! -s "$work/help-link/kor_help.dat" ]] || fail "the help file: $(ls -l "$work/help-link")"

# The crash log, at the crash a folder as the help file makes: the link replaced by the log,
# which holds what was there and the record.
mkdir -p "$work/log-link/kor_help.dat"
ln -s "$work/guarded" "$work/log-link/kor-!!!!.err"
help_at_hours log-link 'wine "$KORVELA_EXE"' 20
got=$(outcome)
[[ $got == *"Возникла ошибка N  75  в строке"*"[exit 1]"* ]] || fail "crash with a linked log: $got"
[ "$(cat "$work/guarded")" = kept ] || fail "the crash log's link was written through"
log=$work/log-link/kor-!!!!.err
[[ -f $log && ! -L $log ]] || fail "the crash log's link was not replaced"
[ "$(head -n 1 "$log")" = kept ] || fail "the log lost what it held: $(head -c 80 "$log")"
iconv -f CP866 -t UTF-8 "$log" | grep -q "Ошибка N 75" || fail "no record in the log"

# The report as a FIFO and as a link to the null device, at F9 on the result screen.
for kind in fifo null; do
  mkdir "$work/report-$kind"
  cp "$help_file" "$work/report-$kind/"
  case $kind in
    fifo) mkfifo "$work/report-$kind/kor_prn_.tmp" ;;
    null) ln -s /dev/null "$work/report-$kind/kor_prn_.tmp" ;;
  esac
  start 80 25 xterm-256color "cd $work/report-$kind && wine \"\$KORVELA_EXE\""
  wait_for "Когда прочтете" 20
  typical_road
  keys F9
  got=$(outcome)
  [[ $got == *"Возникла ошибка N  75  в строке"*"[exit 1]"* ]] || fail "report as $kind: $got"
done
echo ok
