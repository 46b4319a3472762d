# Helpers for end-to-end tests: the built program in a tmux pane of its own server.
set -euo pipefail

korvela=${1:?usage: $0 path/to/korvela}
korvela=$(realpath "$korvela")
sessions=0
sock="korvela-e2e-$$-0"
work=$(mktemp -d)
export LC_ALL=C.UTF-8
tm() { tmux -u -L "$sock" -f /dev/null "$@"; }
mounts=()
cleanup() {
  tm kill-server 2>/dev/null || true
  local m
  # Lazily: the pane's shell may still be leaving the folder.
  for m in "${mounts[@]}"; do umount -l "$m" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; echo "--- screen:" >&2; tm capture-pane -p -t e2e >&2 || true; exit 1; }

# start WIDTH HEIGHT TERM COMMAND: a detached session running COMMAND through sh in $work.
start() {
  local w=$1 h=$2 term=$3; shift 3
  # A server of its own for every session: a server that is still going away is never reused.
  tm kill-server 2>/dev/null || true
  sessions=$((sessions + 1))
  sock="korvela-e2e-$$-$sessions"
  tm new-session -d -s e2e -x "$w" -y "$h" -c "$work" \
    "env TERM=$term LANG=C.UTF-8 sh -c '$*; echo \"[exit \$?]\"; sleep 30'"
  tm set-option -t e2e status off >/dev/null
  tm resize-window -t e2e -x "$w" -y "$h" >/dev/null 2>&1 || true
}

screen() { tm capture-pane -p -t e2e; }
screen_escapes() { tm capture-pane -p -e -t e2e; }
row() { screen | sed -n "${1}p"; }

# wait_for TEXT [SECONDS]: until the pane shows TEXT.
wait_for() {
  local text=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    screen | grep -qF -- "$text" && return 0
    sleep 0.05
  done
  fail "waited ${limit}s for: $text"
}

# wait_row N TEXT [SECONDS]: until row N reads TEXT exactly (a screen drawn to its end).
wait_row() {
  local n=$1 text=$2 limit=${3:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    [[ "$(row "$n")" == "$text" ]] && return 0
    sleep 0.05
  done
  fail "waited ${limit}s for row $n: '$text'"
}

# wait_gone TEXT [SECONDS]: until the pane no longer shows TEXT.
wait_gone() {
  local text=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    screen | grep -qF -- "$text" || return 0
    sleep 0.05
  done
  fail "waited ${limit}s for this to go: $text"
}

keys() { tm send-keys -t e2e "$@"; }
pane_pid() { tm display-message -p -t e2e '#{pane_pid}'; }

# press_until KEY TEXT [SECONDS]: presses KEY every half second until the pane shows TEXT (keys
# pressed while the farewell picture is drawn are dropped, so one press may not be enough).
press_until() {
  local key=$1 text=$2 limit=${3:-15} i
  for ((i = 0; i < limit * 2; i++)); do
    screen | grep -qF -- "$text" && return 0
    keys "$key"
    sleep 0.5
  done
  screen | grep -qF -- "$text" || fail "pressed $key for ${limit}s, no: $text"
}

# answer TEXT NEXT: types TEXT and Enter at a question, then waits until NEXT shows.
answer() { keys -l "$1"; keys Enter; wait_for "$2"; }

# The typical road from the title screen: 24 hours, 4 drips of 500 mL, up to the result screen.
typical_road() {
  wait_for "Когда прочтете"
  keys x
  wait_for "Введите сумма"
  typical_answers
}

# The typical road's answers, from the hours question to the result screen.
typical_answers() {
  answer 24 "Сколько всего капельниц?"
  typical_drips
}

# The rest of them, from the question of how many drips.
typical_drips() {
  answer 4 "Введите объем 1-ой капельницы, в мл?"
  answer 500 "Введите объем 2-ой капельницы, в мл?"
  answer 500 "Введите объем 3-ей капельницы, в мл?"
  answer 500 "Введите объем 4-ой капельницы, в мл?"
  keys -l 500
  keys Enter
  wait_row 13 "$(table_row 4 6 0 27.8)"  # the last row the result screen draws
}

# back_and_out TEXT: from the result screen, F10 back through the questions (the table gone with
# the first), F10 at the first, and a key on the farewell picture until the pane shows TEXT.
back_and_out() {
  keys F10
  wait_for "Введите объем 1-ой капельницы, в мл?"
  if screen | grep -qF "кап/мин."; then fail "the table stays after F10"; fi
  keys F10
  wait_for "Сколько всего капельниц?"
  keys F10
  wait_for "Введите суммаpную длительность инфузии, в часах?"
  keys F10
  press_until q "$1"  # the farewell picture waits for a key
}

# wrong_drips [SECONDS]: from the title screen (shown within SECONDS, 10 by default), 24 hours and
# 99 drips: the wrong-input message with both its lines; a key closes it and the number of drips
# is asked again.
wrong_drips() {
  wait_for "Когда прочтете" "${1:-10}"
  keys x
  wait_for "Введите сумма"
  answer 24 "Сколько всего капельниц?"
  answer 99 "Неправильно!"
  screen | grep -qF "Попробуем ввести заново!" || fail "second line of the message"
  keys x
  wait_gone "Неправильно!"
  wait_for "Сколько всего капельниц?"
}

# A stand-in lp in $work/bin that keeps what it is given in $work/printed.
keeping_lp() {
  mkdir -p "$work/bin"
  printf '#!/bin/sh\ncat >"%s/printed"\n' "$work" >"$work/bin/lp"
  chmod 755 "$work/bin/lp"
}

# From the result screen: F5, then the start set to 08:00 on the bedside panel.
panel_at_eight() {
  keys F5
  wait_for "У ПОСТЕЛИ: ЧАСЫ, мл/ч, КАПЛИ"
  keys F4
  wait_for "Время начала, часы:минуты?"
  keys -l 08:00
  keys Enter
  wait_for "Начало 08:00   Система при 20 кап/мл"
}

# table_row N HOURS MINUTES RATE: drip N's row of the result table for 500 mL, as it reads.
table_row() {
  printf '   %s-я капельница:    500.0 мл.         %2s час. %2s мин.         %5s кап/мин.' \
    "$1" "$2" "$3" "$4"
}

# The four bars of 18 cells of the typical road, from column 3 of row 6.
typical_bars="  $(printf '█%.0s' {1..72})"

# Wraps a command so that the pane says whether the terminal's modes came back, then its status.
modes_kept() {
  echo "stty -g >before; $*; s=\$?; stty -g >after;" \
    "cmp -s before after && echo MODES-SAME || echo MODES-DIFFER; (exit \$s)"
}

# The shipped help file and the text it is made from, next to the sources.
help_file=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../../data/kor_help.dat")
help_text=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../../data/kor_help.txt")

# mount_tmpfs DIR OPTIONS: a tmpfs of its own at $work/DIR. Where mounting is not permitted the
# test cannot show anything: it says why and is skipped (77), never passed.
mount_tmpfs() {
  local dir=$work/$1 out
  mkdir -p "$dir"
  if ! out=$(mount -t tmpfs -o "$2" korvela-e2e "$dir" 2>&1); then
    echo "SKIP: cannot mount a tmpfs ($2): $out" >&2
    exit 77
  fi
  mounts+=("$dir")
}

# remount_read_only DIR: from now on nothing in $work/DIR can be written, not even by root.
remount_read_only() {
  local dir=$work/$1 out
  if ! out=$(mount -o remount,ro "$dir" 2>&1); then
    echo "SKIP: cannot remount $dir read-only: $out" >&2
    exit 77
  fi
  ! touch "$dir/.probe" 2>/dev/null || fail "$dir is still writable"
}

# help_at_hours DIR [COMMAND [SECONDS]]: COMMAND (the program by default) started in $work/DIR,
# past the title screen (shown within SECONDS, 10 by default), F1 at the first question (the
# total duration in hours).
help_at_hours() {
  start 80 25 xterm-256color "cd $work/$1 && ${2:-$korvela}"
  wait_for "Когда прочтете, нажмите любую клавишу !" "${3:-10}"
  keys x
  wait_for "Введите суммаpную длительность инфузии, в часах?"
  keys F1
}

# help_and_out: after help_at_hours, the help window of the first question with the shipped text
# (the first line of its body), Escape back to the question, F10 and a key on the farewell
# picture; the program ends with status 0.
help_and_out() {
  local line
  line=$(grep -v '^@' "$help_text" | sed -n 3p | sed 's/ *$//')
  wait_for "ПОМОЩЬ: ОБЩАЯ ДЛИТЕЛЬНОСТЬ ИНФУЗИИ"
  screen | grep -qF -- "$line" || fail "the help window does not show the shipped text: $line"
  keys Escape
  wait_gone "ПОМОЩЬ"
  keys F10
  press_until q "[exit 0]"  # the farewell picture waits for a key
}

# still_usable: from the first question, 24 hours lead on to the number of drips.
still_usable() {
  wait_for "Введите суммаpную длительность инфузии, в часах?"
  keys 2 4 Enter
  wait_for "Сколько всего капельниц?"
}

# handled NUMBER FIRST COLUMN SECOND COLUMN: the message box of a handled failure with its two
# lines at their columns; a key starts over at the title screen and the program is usable.
handled() {
  local number=$1 first=$2 c1=$3 second=$4 c2=$5 r12 r13
  wait_for "$first"
  r12=$(row 12); r13=$(row 13)
  [[ "${r12:c1-1:${#first}}" == "$first" ]] || fail "error $number, row 12: '$r12'"
  [[ "${r13:c2-1:${#second}}" == "$second" ]] || fail "error $number, row 13: '$r13'"
  keys x
  wait_for "Когда прочтете, нажмите любую клавишу !"
  [[ "$(row 3)" == *"┌"*"┐"* ]] || fail "no title box after error $number"
  keys x
  still_usable
}
