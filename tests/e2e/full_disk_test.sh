#!/usr/bin/env bash
# Started on a full filesystem (a tiny tmpfs filled up with a file): a file that cannot be created
# is a handled error, and a crash record that cannot be written ends the program with a short
# report.
source "$(dirname "$0")/lib.sh"

# fill DIR: no byte left for data; with INODES also no room for another file.
fill() {
  local dir=$work/$1 n=0
  dd if=/dev/zero of="$dir/filler" bs=4k 2>/dev/null || true
  if [[ ${2:-} == inodes ]]; then
    while touch "$dir/empty.$n" 2>/dev/null; do
      n=$((n + 1))
      ((n < 100)) || fail "$dir takes file after file"
    done
  fi
  ! printf x >>"$dir/filler" 2>/dev/null || fail "$dir is not full"
}

# No room for the help file: creating it fails for want of space.
mount_tmpfs full size=64k,nr_inodes=8
fill full inodes
help_at_hours full
handled 61 "Disk full (Диск заполнен)" 29 "Нет достаточного места на диске" 26
[[ ! -e "$work/full/kor_help.dat" && ! -e "$work/full/kor-!!!!.err" ]] \
  || fail "files appeared: $(ls -A "$work/full")"

# An empty file still fits: the help file is created, and its window is empty.
mount_tmpfs blocks size=64k
fill blocks
help_at_hours blocks
wait_for "PgUp/PgDn"
[[ -e "$work/blocks/kor_help.dat" && ! -s "$work/blocks/kor_help.dat" ]] \
  || fail "no empty help file"
keys Escape
still_usable

# A crash (a folder where the help file should be): the log is created but nothing fits in it.
mount_tmpfs crash size=64k
mkdir "$work/crash/kor_help.dat"
fill crash
help_at_hours crash
wait_for "[exit 1]"
screen | grep -q "ошибка 75 .*ошибка 61" || fail "no short report of both failures"
echo ok
