#!/usr/bin/env bash
# Ctrl+C typed in the pane is a key to korvela.exe, as on Linux. Wine's console keeps the
# terminal's signal keys, so the key comes as the console's Ctrl+C event (the one SIGINT from
# outside makes too), and that must not end the program: at the dialogue and on the bedside panel
# it goes on. (Ctrl+Break, which still ends it, is in windows_crash_test.sh.)
source "$(dirname "$0")/wine_lib.sh"

# Run as an interactive shell runs a command: in a process group of its own in the terminal's
# foreground, so that the terminal's Ctrl+C reaches the program alone.
printf 'set -m\nwine "$KORVELA_EXE"\n' >"$work/interactive.sh"
start 80 25 xterm-256color "bash $work/interactive.sh"
wait_for "Когда прочтете" 20
keys x
wait_for "Введите сумма"
keys 2
keys C-c
keys 4
wait_for "в часах? 24"
keys Enter
wait_for "Сколько всего капельниц?"
answer 4 "Введите объем 1-ой капельницы, в мл?"
for n in 2-ой 3-ей 4-ой; do answer 500 "Введите объем $n капельницы, в мл?"; done
keys -l 500
keys Enter
wait_row 13 "$(table_row 4 6 0 27.8)"  # 6 hours each: the 24 typed around the Ctrl+C
keys F5
wait_for "У ПОСТЕЛИ: ЧАСЫ, мл/ч, КАПЛИ"
keys C-c
keys F4
wait_for "Время начала, часы:минуты?"
keys -l 08:00
keys Enter
wait_for "Начало 08:00   Система при 20 кап/мл"
keys Escape
wait_row 13 "$(table_row 4 6 0 27.8)"
back_and_out "[exit 0]"
echo ok
