#!/usr/bin/env bash
# korvela.exe under Wine: a wrong answer and the question again; the calculator with a sum,
# Cyrillic typed into it (the keyboard's characters through the code page, refused there as on
# Linux) and its beep, which is silent here (the prefix has no sound device), the program going on.
source "$(dirname "$0")/wine_lib.sh"

start_wine '"$KORVELA_EXE"'
wrong_drips 20

keys F3
wait_for "КАЛЬКУЛЯТОР"
keys -l "12йЖ"
keys -l "+7.5"
keys Enter
wait_for "19.500000"
same_cells calculator
screen | grep -q "[йЖ]" && fail "Cyrillic got into the calculator"
keys Escape
sleep 0.3  # two Esc in one write are Alt+Esc to Wine's console
keys Escape
wait_gone "КАЛЬКУЛЯТОР"
wait_for "Сколько всего капельниц?"
# Cyrillic at a question: typed in, then refused as a wrong answer.
keys -l "ж"
keys Enter
wait_for "Неправильно!"
keys x
wait_gone "Неправильно!"
keys F10
wait_for "Введите сумма"
keys F10
press_until q "[exit 0]"
echo ok
