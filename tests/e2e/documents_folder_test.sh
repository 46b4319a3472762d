#!/usr/bin/env bash
# --documents: the program works in KORVELA among the user's documents, made when missing (only
# for the user), whatever folder it was started in: the report lands there, nothing in the
# starting folder. The documents folder is the one xdg-user-dirs names. A KORVELA of the user's
# that others may enter is closed to them first. One that is not a folder of the user's own (a
# file, a link, another user's folder), or a folder that cannot be made: one line in Russian and
# status 2, before the terminal is touched, and nothing changed at the far end.
# Making another user's folder and being another user take root: without it those cases are not
# tried and the test is skipped (77) after the rest.
source "$(dirname "$0")/lib.sh"

mkdir -p "$work/start" "$work/bin" "$work/home"
printf '#!/bin/sh\ncat >/dev/null\nexit 1\n' >"$work/bin/lp" && chmod 755 "$work/bin/lp"

# report_in HOME: the typical road and F9 from $work/start with that home; waits for the report.
report_in() {
  start 80 25 xterm-256color \
    "cd $work/start && HOME=$1 XDG_CONFIG_HOME= PATH=$work/bin:/usr/bin:/bin $korvela --documents"
  typical_road
  keys F9
  wait_for "Он сохранен в файле kor_prn_.tmp"
  [ -z "$(ls -A "$work/start")" ] || fail "written in the starting folder: $(ls -A "$work/start")"
}

# No Documents yet: both made, KORVELA only for the user.
report_in "$work/home"
folder=$work/home/Documents/KORVELA
iconv -f CP866 -t UTF-8 "$folder/kor_prn_.tmp" | grep -q " 2-я капельница:.* 6 час.  0 мин." ||
  fail "no report of the plan in $folder"
[ "$(stat -c %a "$folder")" = 700 ] || fail "$folder has mode $(stat -c %a "$folder")"

# The documents folder xdg-user-dirs names; a KORVELA of the user's already there is used, open
# to all before, only to the user after, with what it held.
mkdir -p "$work/ru/.config" "$work/ru/Документы/KORVELA"
chmod 777 "$work/ru/Документы/KORVELA"
echo 'XDG_DOCUMENTS_DIR="$HOME/Документы"' >"$work/ru/.config/user-dirs.dirs"
touch "$work/ru/Документы/KORVELA/notes.txt"
report_in "$work/ru"
[ -f "$work/ru/Документы/KORVELA/kor_prn_.tmp" ] || fail "no report in ~/Документы/KORVELA"
[ -f "$work/ru/Документы/KORVELA/notes.txt" ] || fail "what was in the folder is gone"
[ ! -e "$work/ru/Documents" ] || fail "~/Documents made though xdg-user-dirs names another"
mode=$(stat -c %a "$work/ru/Документы/KORVELA")
[ "$mode" = 700 ] || fail "a KORVELA open to all is left with mode $mode"

# refused NAME EXPECTED [RUN_AS...]: the program with HOME=$work/NAME (and started through
# RUN_AS, when given) says "korvela: EXPECTED" and nothing else, with status 2.
refused() {
  local name=$1 expected=$2 status=0 err
  shift 2
  err=$( (cd "$work/start" && HOME=$work/$name XDG_CONFIG_HOME='' "$@" "$korvela" --documents) \
    2>&1 >/dev/null) || status=$?
  [ "$status" = 2 ] || fail "$name: status $status ($err)"
  [ "$err" = "korvela: $expected" ] || fail "$name said: $err"
}

# KORVELA is a file.
mkdir -p "$work/file/Documents" && touch "$work/file/Documents/KORVELA"
refused file "$work/file/Documents/KORVELA: не папка"

# KORVELA is a link to a folder open to all, and to the user's own closed one: neither is used
# nor changed.
mkdir -m 777 "$work/open" && mkdir -m 700 "$work/closed"
for far in open closed; do
  mkdir -p "$work/link-$far/Documents" && ln -s "$work/$far" "$work/link-$far/Documents/KORVELA"
  refused "link-$far" "$work/link-$far/Documents/KORVELA: ссылка, а не папка"
done
[ "$(stat -c %a "$work/open")" = 777 ] || fail "the far folder's mode changed"
[ -z "$(ls -A "$work/open")$(ls -A "$work/closed")" ] || fail "written at the far end of a link"

# A path through a file: the system's reason in Russian.
mkdir -p "$work/through/.config" && touch "$work/through/notes"
echo 'XDG_DOCUMENTS_DIR="$HOME/notes/docs"' >"$work/through/.config/user-dirs.dirs"
refused through "$work/through/notes/docs: часть пути — не папка"

if [ "$(id -u)" != 0 ]; then
  echo "SKIP: not root: another user's KORVELA and a home the user cannot write in not tried" >&2
  exit 77
fi

# KORVELA of another user, open to all or not: refused, left as it was.
for mode in 777 700; do
  mkdir -p "$work/other-$mode/Documents/KORVELA"
  chown 12345:12345 "$work/other-$mode/Documents/KORVELA"
  chmod "$mode" "$work/other-$mode/Documents/KORVELA"
  refused "other-$mode" \
    "$work/other-$mode/Documents/KORVELA: папка другого пользователя (uid 12345), а не ваша"
  [ "$(stat -c %a:%u "$work/other-$mode/Documents/KORVELA")" = "$mode:12345" ] ||
    fail "another user's KORVELA was changed"
  [ -z "$(ls -A "$work/other-$mode/Documents/KORVELA")" ] || fail "written in another's KORVELA"
done

# A user who may not write in the home: the reason in Russian (the system's words are English).
chmod 755 "$work" && mkdir -m 755 "$work/locked"
refused locked "$work/locked/Documents: нет доступа" \
  setpriv --reuid=nobody --regid=nogroup --clear-groups
echo ok
