#!/usr/bin/env bash
# Started in a folder on a read-only mount: reading the help file still works, creating it fails
# as a handled error, and a crash whose log cannot be written ends the program with a short report.
source "$(dirname "$0")/lib.sh"

# The help file is there and is only read.
mount_tmpfs present size=1m
cp "$help_file" "$work/present/kor_help.dat"
remount_read_only present
help_at_hours present
wait_for "ПОМОЩЬ: ОБЩАЯ ДЛИТЕЛЬНОСТЬ ИНФУЗИИ"
keys Escape
still_usable
cmp -s "$help_file" "$work/present/kor_help.dat" || fail "the help file changed"

# The help file is missing: the open that would create it is refused.
mount_tmpfs missing size=1m
remount_read_only missing
help_at_hours missing
handled 70 "Permission denied (Нет разрешения)" 24 "Попытка записи на защищенный диск" 24
[[ -z "$(ls -A "$work/missing")" ]] || fail "files on a read-only disk: $(ls -A "$work/missing")"

# A folder where the help file should be is a crash; its record cannot be written either.
mount_tmpfs folder size=1m
mkdir "$work/folder/kor_help.dat"
remount_read_only folder
help_at_hours folder
wait_for "[exit 1]"
screen | grep -q "ошибка 75 .*ошибка 70" || fail "no short report of both failures"
[[ ! -e "$work/folder/kor-!!!!.err" ]] || fail "a crash log on a read-only disk"
echo ok
