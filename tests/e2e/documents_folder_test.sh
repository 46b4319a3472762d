#!/usr/bin/env bash
# --documents: the program works in KORVELA among the user's documents, made when missing (only
# for the user), whatever folder it was started in: the report lands there, nothing in the
# starting folder. The documents folder is the one xdg-user-dirs names. A KORVELA that cannot be
# a folder: one line and status 2, before the terminal is touched.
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

# The documents folder xdg-user-dirs names; a KORVELA already there is used as it is.
mkdir -p "$work/ru/.config" "$work/ru/Документы/KORVELA"
echo 'XDG_DOCUMENTS_DIR="$HOME/Документы"' >"$work/ru/.config/user-dirs.dirs"
touch "$work/ru/Документы/KORVELA/notes.txt"
report_in "$work/ru"
[ -f "$work/ru/Документы/KORVELA/kor_prn_.tmp" ] || fail "no report in ~/Документы/KORVELA"
[ -f "$work/ru/Документы/KORVELA/notes.txt" ] || fail "what was in the folder is gone"
[ ! -e "$work/ru/Documents" ] || fail "~/Documents made though xdg-user-dirs names another"

# KORVELA is a file: one line, status 2, the terminal untouched (nothing but the line).
mkdir -p "$work/file/Documents" && touch "$work/file/Documents/KORVELA"
status=0
err=$( (cd "$work/start" && HOME=$work/file XDG_CONFIG_HOME='' "$korvela" --documents) 2>&1 >/dev/null) ||
  status=$?
[ "$status" = 2 ] || fail "KORVELA a file: status $status"
[ "$err" = "korvela: $work/file/Documents/KORVELA: не папка" ] || fail "KORVELA a file said: $err"
echo ok
