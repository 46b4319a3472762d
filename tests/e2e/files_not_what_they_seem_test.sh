#!/usr/bin/env bash
# The three places the program opens by name (the help file, the report, the crash log) holding
# something else: a FIFO or a device never makes it wait, and takes exactly the way a folder in
# that place takes; a link planted as the report or the crash log leaves its target as it was.
source "$(dirname "$0")/lib.sh"

mkdir -p "$work/bin"
printf '#!/bin/sh\ncat >/dev/null\n' >"$work/bin/lp"
chmod +x "$work/bin/lp"
echo "only root may write this" >"$work/guarded"
chmod 644 "$work/guarded"

kinds=(folder fifo)
mknod "$work/probe" c 1 3 2>/dev/null && kinds+=(device) && rm "$work/probe"
[[ " ${kinds[*]} " == *" device "* ]] || echo "note: mknod is not permitted here; no device cases"

# plant KIND PATH: a folder, a FIFO or a device (the null device) at PATH.
plant() {
  case $1 in
    folder) mkdir "$2" ;;
    fifo) mkfifo "$2" ;;
    device) mknod "$2" c 1 3 ;;
    link) ln -s "$work/guarded" "$2" ;;
  esac
}

# The lines the run ended with: the crash notice or the short report, and the status.
outcome() {
  wait_for "[exit " 10
  screen | grep -E "ошибка|\[exit" | sed 's/ *$//'
}

# in_folder NAME: a fresh folder for one run, with the help file unless told otherwise.
in_folder() {
  mkdir "$work/$1"
  [[ ${2:-} == no-help ]] || cp "$help_file" "$work/$1/kor_help.dat"
}

# The help file: F1 at the first question.
for kind in "${kinds[@]}"; do
  in_folder "help-$kind" no-help
  plant "$kind" "$work/help-$kind/kor_help.dat"
  help_at_hours "help-$kind"
  got=$(outcome)
  [[ $got == *"Возникла ошибка N  75  в строке"*"[exit 1]"* ]] || fail "help file as $kind: $got"
  [[ $kind == folder ]] && help_folder=$got
  [[ $got == "$help_folder" ]] || fail "help file as $kind: '$got', as a folder: '$help_folder'"
done

# The crash log, at the crash a folder as the help file makes.
for kind in "${kinds[@]}" link; do
  in_folder "log-$kind" no-help
  mkdir "$work/log-$kind/kor_help.dat"
  plant "$kind" "$work/log-$kind/kor-!!!!.err"
  help_at_hours "log-$kind"
  got=$(outcome)
  [[ $got == *"ошибка 75 в строке"*"затем ошибка 75"*"[exit 1]"* ]] || fail "crash log as $kind: $got"
  [[ $kind == folder ]] && log_folder=$got
  [[ $got == "$log_folder" ]] || fail "crash log as $kind: '$got', as a folder: '$log_folder'"
done
[[ "$(cat "$work/guarded")" == "only root may write this" ]] || fail "the crash log's link was followed"

# The report, at F9 on the result screen.
report_at_f9() {
  in_folder "report-$1"
  plant "$1" "$work/report-$1/kor_prn_.tmp"
  start 80 25 xterm-256color "cd $work/report-$1 && PATH=$work/bin:\$PATH $korvela"
  typical_road
  keys F9
}
for kind in "${kinds[@]}"; do
  report_at_f9 "$kind"
  got=$(outcome)
  [[ $got == *"Возникла ошибка N  75  в строке"*"[exit 1]"* ]] || fail "report as $kind: $got"
  [[ $kind == folder ]] && report_folder=$got
  [[ $got == "$report_folder" ]] || fail "report as $kind: '$got', as a folder: '$report_folder'"
done

# A link as the report is replaced by the report; the file it pointed to is untouched.
report_at_f9 link
wait_gone "Пожалуйста"
wait_row 13 "$(table_row 4 6 0 27.8)"
[[ "$(cat "$work/guarded")" == "only root may write this" ]] || fail "the report's link was followed"
[[ -f "$work/report-link/kor_prn_.tmp" && ! -L "$work/report-link/kor_prn_.tmp" ]] \
  || fail "the link was not replaced"
iconv -f CP866 -t UTF-8 "$work/report-link/kor_prn_.tmp" | grep -q "ОТЧЕТ ПОЛЬЗОВАТЕЛЬСКОЙ" \
  || fail "kor_prn_.tmp does not hold the report"
echo ok
