#!/usr/bin/env bash
# F9 on the bedside panel in a read-only folder and under a file-size limit: the panel's message
# with the reason, then the panel again, and the result screen behind it keeps the moved minute.
source "$(dirname "$0")/lib.sh"

# sheet_fails FOLDER REASON [SHELL PREFIX]: the road to the panel with one minute moved, F9.
sheet_fails() {
  local folder=$1 reason=$2 prefix=${3:-}
  start 80 25 xterm-256color "cd $work/$folder && $prefix PATH=$work/bin:/usr/bin:/bin $korvela"
  typical_road
  keys Left
  wait_row 10 "$(table_row 1 5 59 27.9)"
  keys F5
  wait_for "У ПОСТЕЛИ: ЧАСЫ, мл/ч, КАПЛИ"
  local panel
  panel=$(screen)
  keys F9
  wait_for "ЛИСТ НЕ НАПЕЧАТАН"
  screen | grep -qF "Файл kor_bed_.tmp не записан." || fail "$folder: no word of the file"
  screen | grep -qF "Причина: $reason" || fail "$folder: no reason"
  keys x
  wait_gone "ЛИСТ НЕ НАПЕЧАТАН"
  [[ "$(screen)" == "$panel" ]] || fail "$folder: the panel did not come back as it was"
  keys Escape
  wait_row 10 "$(table_row 1 5 59 27.9)"
  [[ ! -e "$work/$folder/kor_bed_.tmp" ]] || fail "$folder: a sheet on disk"
  [[ ! -e "$work/printed" ]] || fail "$folder: a sheet was printed"
}

keeping_lp

mount_tmpfs readonly size=1m
remount_read_only readonly
sheet_fails readonly "нет разрешения писать в эту папку."

mkdir -p "$work/limited"
sheet_fails limited "диск заполнен или файл больше допустимого." "ulimit -f 0;"
echo ok
