#!/usr/bin/env bash
# F9 when no printer takes the report: an lp that is missing, not executable, has a bad
# interpreter or fails. Each time the waiting box, then a message that the report is on disk but
# was not printed; a key gives back the result screen with the plan, adjustments kept. And F9
# under a file-size limit (ulimit -f): the full-disk message, the report of the print before
# whole, no private file left.
source "$(dirname "$0")/lib.sh"

# spooler KIND: the only lp on the PATH the program gets ($work/KIND/bin).
spooler() {
  local bin=$work/$1/bin
  mkdir -p "$bin"
  case $1 in
    missing) ;;
    unexecutable) printf '#!/bin/sh\ncat >/dev/null\n' >"$bin/lp" && chmod 644 "$bin/lp" ;;
    interpreter) printf '#!/nonexistent/sh\ncat >/dev/null\n' >"$bin/lp" && chmod 755 "$bin/lp" ;;
    failing) printf '#!/bin/sh\ncat >/dev/null\necho "lp: no destination" >&2\nexit 1\n' >"$bin/lp" &&
      chmod 755 "$bin/lp" ;;
    taking) printf '#!/bin/sh\ncat >/dev/null\n' >"$bin/lp" && chmod 755 "$bin/lp" ;;
  esac
}

# road_in KIND [LIMIT]: the program in $work/KIND with that lp (and a file-size limit), on the
# result screen of the typical road with one minute moved to drip 2.
road_in() {
  local limit=${2:+ulimit -f $2 && }
  start 80 25 xterm-256color "cd $work/$1 && ${limit}PATH=$work/$1/bin:/usr/bin:/bin $korvela"
  typical_road
  keys Left
  wait_row 11 "$(table_row 2 6 1 27.7)"
}

for kind in missing unexecutable interpreter failing; do
  spooler "$kind"
  road_in "$kind"
  keys F9
  wait_for "Принтер не принял документ"
  [[ "$(row 12)" == *"║       Принтер не принял документ       ║"* ]] || fail "$kind, row 12: $(row 12)"
  [[ "$(row 13)" == *"║    Он сохранен в файле kor_prn_.tmp    ║"* ]] || fail "$kind, row 13: $(row 13)"
  [[ "$(row 17)" == *"╚═════════════════════════════════╝"* ]] || fail "$kind: no waiting box under it"
  iconv -f CP866 -t UTF-8 "$work/$kind/kor_prn_.tmp" | grep -q " 2-я капельница:.* 6 час.  1 мин." \
    || fail "$kind: the report on disk is not the plan"
  keys x
  wait_gone "Принтер не принял"
  wait_row 11 "$(table_row 2 6 1 27.7)"
  [[ "$(row 10)" == "$(table_row 1 5 59 27.9)" ]] || fail "$kind: drip 1 after the message"
  [[ "$(row 25)" == *"F9-печать"* ]] || fail "$kind: not the result screen's hints"
  # Still the result screen: Right moves the minute back.
  keys Right
  wait_row 11 "$(table_row 2 6 0 27.8)"
done

# A limit of one block (512 bytes under sh), less than the report of four drips; a report from
# before is in the folder.
spooler taking
mkdir -p "$work/limited/bin" && cp "$work/taking/bin/lp" "$work/limited/bin/"
small=$(printf '%s\r\n' "a report from before")
printf '%s' "$small" >"$work/limited/kor_prn_.tmp"
road_in limited 1
keys F9
handled 61 "Disk full (Диск заполнен)" 29 "Нет достаточного места на диске" 26
[[ "$(cat "$work/limited/kor_prn_.tmp")" == "$small" ]] || fail "the old report was not kept whole"
[[ "$(ls -A "$work/limited")" == "$(printf 'bin\nkor_prn_.tmp')" ]] \
  || fail "left in the folder: $(ls -A "$work/limited")"
echo ok
