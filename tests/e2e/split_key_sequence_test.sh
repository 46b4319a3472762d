#!/usr/bin/env bash
# A key sequence split in transit, as a slow link delivers it: Esc, a pause, then the rest.
# Within the Esc wait it is still the key (Left moves a minute on the result screen); after the
# wait the Esc counts as Esc (back to the first volume) and the late rest is not typed there.
# ESCDELAY sets the wait in milliseconds.
source "$(dirname "$0")/lib.sh"

# split PAUSE: Esc, PAUSE seconds in the tmux server itself, then `[D`.
split() { tm send-keys -t e2e Escape \; run-shell "sleep $1" \; send-keys -t e2e -l '[D'; }

start 80 25 xterm-256color "$korvela"
typical_road
split 0.02
wait_row 11 "$(table_row 2 6 1 27.7)"
[[ "$(row 10)" == "$(table_row 1 5 59 27.9)" ]] || fail "drip 1 after a split Left: '$(row 10)'"

split 0.4
wait_for "Введите объем 1-ой капельницы, в мл?"
screen | grep -qF "кап/мин." && fail "the table stays after Esc"
keys 7
wait_for "в мл? 7"
[[ "$(row 6)" == *"в мл? 7 "* ]] || fail "the late rest was typed: '$(row 6)'"

# A longer wait, asked for through ESCDELAY, joins a pause the default would part.
start 80 25 xterm-256color "ESCDELAY=1000 $korvela"
typical_road
split 0.4
wait_row 11 "$(table_row 2 6 1 27.7)"
screen | grep -qF "Введите объем 1-ой" && fail "Esc left the result screen under ESCDELAY=1000"
echo "ok"
