#!/usr/bin/env bash
# Random keys into the built program in a real terminal (tmux, 80x25) for a bounded time:
# named keys, characters, Cyrillic, and raw bytes (escape sequences whole, cut short and
# garbled, invalid UTF-8). The program may end by F10 on the way and is started again; at the
# end it is closed with F10s and a key for the farewell picture. Every run must have ended with
# status 0, the terminal's modes must be as before, and no crash log may appear.
#
# KORVELA_SOAK_SECONDS sets the time (20 unless set), KORVELA_SOAK_SEED the seed of the choice.
source "$(dirname "$0")/lib.sh"

seconds=${KORVELA_SOAK_SECONDS:-20}
crash_log='kor-!!!!.err'
seed=${KORVELA_SOAK_SEED:-$(( $(date +%s%N) % 32768 ))}
RANDOM=$seed
echo "soak: ${seconds}s in tmux, seed $seed (KORVELA_SOAK_SEED=$seed replays its choice of keys)"
cp "$(dirname "$korvela")/run/kor_help.dat" "$work/" 2>/dev/null || true

# Runs until the stop file appears; each run's status is kept, the modes compared at the end.
# Between runs the terminal is the shell's: without -isig a random Ctrl+C or Ctrl+\ there would
# end the loop, the pane and the tmux server with it.
start 80 25 xterm-256color "stty -isig; stty -g >before; while :; do $korvela; echo \$? >>statuses; [ -e stop ] && break; sleep 0.2; done; stty -g >after; cmp -s before after && echo MODES-SAME || echo MODES-DIFFER"
wait_for "Когда прочтете"

named=(F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12 Up Down Left Right Home End PPage NPage IC DC
  BSpace Tab BTab Enter Escape Space C-Left C-Right C-End C-Up C-Home S-F3 C-F5 M-F2 S-Left
  M-Up M-Left M-Home M-a M-x M-1 M-Enter M-BSpace C-a C-c C-d C-h C-q C-s C-z 'C-\' C-@)
cyrillic=(а б в г д е ж з и й к л м н о п р с т у ф х ц ч ш щ ъ ы ь э ю я Ё ё А Я Ж Ў ў █ ▌ ▄ ÷)
raw=("1b" "1b 5b" "1b 4f" "1b 5b 31 3b 35 44" "1b 5b 31 3b 33 43" "1b 5b 32 31 7e" "1b 5b 5b 41"
  "1b 1b 5b 41" "1b 5b 33 24" "1b 5b 3f 32 30 30 34 68" "1b 5b 39 39 39 39 39 39 39 39 39 7e"
  "1b 5b 31 3b 32 3b 33 3b 34 3b 35 41" "ff" "fe" "c3" "c3 28" "e2 82" "f0 9f 98" "80 81 82"
  "ed a0 80" "f4 90 80 80" "c0 af" "e0 80 af" "00" "7f" "1b 7f" "1b d0 b9" "d0" "1b 4f 50"
  "1b 5b 4d 20 21 21" "9b 41" "1b 5d 30 3b 78 07" "1b 50 71 1b 5c" "0d 0a" "1b 5b 32 30 30 7e")

send_random_key() {
  local roll=$((RANDOM % 100))
  if ((roll < 30)); then
    keys "${named[RANDOM % ${#named[@]}]}"
  elif ((roll < 50)); then
    keys -l "$((RANDOM % 40))"
    keys Enter  # an answer of some kind: the dialogue moves on often enough
  elif ((roll < 62)); then
    keys -l "${cyrillic[RANDOM % ${#cyrillic[@]}]}"
  elif ((roll < 72)); then
    local code=$((33 + RANDOM % 94))
    ((code == 59)) && code=58  # a lone ";" separates tmux commands
    keys -l "$(printf "\\x$(printf %x "$code")")"
  elif ((roll < 80)); then
    keys Left Left Left Right Right Down Up End Home
  else
    # shellcheck disable=SC2086  # the hex bytes are separate words
    keys -H ${raw[RANDOM % ${#raw[@]}]}
  fi
}

sent=0
end=$((SECONDS + seconds))
while ((SECONDS < end)); do
  send_random_key
  sent=$((sent + 1))
  # Now and then a pause: the Esc delay decides a lone Esc, the blanker's stars move.
  ((RANDOM % 10 == 0)) && sleep 0.$((RANDOM % 3))
  ((sent % 200 == 0)) && { [[ -e "$work/$crash_log" ]] && break; }
done
echo "soak: $sent keys sent"

# Close it: Esc leaves accessories and the result screen, F10 goes back to the first question
# and from there to the farewell picture, which a further key ends. The keys sent above may still
# be queued before these (wrong answers sound their tones and wait), so the closing keys go on
# until the queue has drained and the program has ended, for two minutes at the most.
touch "$work/stop"
closing_end=$((SECONDS + 120))
while ((SECONDS < closing_end)); do
  screen | grep -q "MODES-" && break
  keys Escape
  # Longer than the Esc wait (100 ms): sooner, Esc and the F10 after it are one Alt+F10.
  sleep 0.3
  keys F10
  sleep 0.1
done
wait_for "MODES-" 10

[[ -e "$work/$crash_log" ]] && fail "crash log written: $(cat "$work/$crash_log" | head -40)"
screen | grep -q "MODES-SAME" || fail "the terminal's modes differ after the program"
bad=$(grep -v '^0$' "$work/statuses" || true)
[[ -z "$bad" ]] || fail "a run ended with status $bad"
echo "soak: $(wc -l <"$work/statuses") runs, each ended with status 0"
echo "ok"
