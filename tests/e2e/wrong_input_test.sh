#!/usr/bin/env bash
# A number out of range is answered with the wrong-input message; a key closes it and the same
# question is asked again, which then takes a good answer.
source "$(dirname "$0")/lib.sh"

start 80 25 xterm-256color "$korvela"
wrong_drips
screen | grep -qF "99" && fail "the refused answer is offered again"
answer 4 "Введите объем 1-ой капельницы, в мл?"
echo "ok"
