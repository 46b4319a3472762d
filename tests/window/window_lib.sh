# What the window's end-to-end tests share, on Linux and under Wine (sourced): the program with no
# display, the program's window found, keys sent to it and written down for make_pictures,
# screenshots compared with the raster of the scripted terminal, the program's end. They use pid,
# id, work, pictures, help and fail of the test (but for without_display, which runs before them).

# without_display PROGRAM...: the program run as PROGRAM... (itself, or wine and it) with no
# display: options are answered all the same, on standard output; without them one line on
# standard error and status 2.
without_display() {
  local version err status=0
  version=$(env -u DISPLAY "$@" --version | tr -d '\r' | head -1)
  [[ $version == "korvela-window "[0-9]* ]] || { echo "FAIL: --version said: $version"; exit 1; }
  err=$(mktemp)
  env -u DISPLAY -u WAYLAND_DISPLAY "$@" 2>"$err" || status=$?
  [ "$status" -eq 2 ] || { echo "FAIL: without a display the status is $status, not 2"; exit 1; }
  [ "$(wc -l <"$err")" -eq 1 ] || { echo "FAIL: without a display:"; cat "$err"; exit 1; }
  rm -f "$err"
}

# wait_window TITLE: sets id to the window of that title, once it shows.
wait_window() {
  id=""
  for _ in $(seq 300); do
    id=$(xdotool search --name "^$1\$" 2>/dev/null | head -1) || true
    [ -n "$id" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its window $1 showed"
    sleep 0.1
  done
  [ -n "$id" ] || fail "no window $1 in 30 s"
  # No window manager: keys go where the pointer is.
  xdotool mousemove --window "$id" 20 20
}

# finish STATUS: waits for the program's end and checks its status.
finish() {
  local want=$1 status=0
  for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "the program did not end"
  wait "$pid" || status=$?
  pid=""
  [ "$status" -eq "$want" ] || fail "status $status, not $want"
  [ ! -e "$work/run/kor-!!!!.err" ] || fail "a crash log appeared"
}

script=""
# send KEY...: to the window, as xdotool names them (type:TEXT types the text); the same keys
# are written down for make_pictures in its own words.
send() {
  local k
  for k in "$@"; do
    case $k in
      type:*)
        xdotool type --delay 40 -- "${k#type:}"
        script+=" \"${k#type:}\""
        ;;
      *)
        xdotool key --delay 40 "$k"
        case $k in
          space) script+=" Space" ;;
          Return) script+=" Enter" ;;
          Escape) script+=" Esc" ;;
          *) script+=" $k" ;;
        esac
        ;;
    esac
  done
}

# differing A B: the number of pixels that differ.
differing() { { compare -metric AE "$1" "$2" null: 2>&1 || true; } | awk '{print $1}'; }

# expect NAME [SCALE WIDTH HEIGHT]: within a generous limit the window shows what the raster of
# the scripted terminal shows after the keys sent so far, in one half of the cursor's blink or the
# other; scaled and centred on black in a window of that size.
expect() {
  local name=$1 scale=${2:-1} w=${3:-640} h=${4:-400} phase refs=() ae=""
  "$pictures" "$help" --keys "$script" "$work/$name-on.png" || fail "$name: no reference"
  "$pictures" "$help" --keys "$script" "$work/$name-off.png" --cursor-off || fail "$name: no reference"
  for phase in on off; do
    if [ "$scale" -ne 1 ] || [ "$w" -ne 640 ] || [ "$h" -ne 400 ]; then
      convert "$work/$name-$phase.png" -scale "$((scale * 100))%" -background black \
        -gravity center -extent "${w}x$h" "$work/$name-$phase.png"
    fi
    refs+=("$work/$name-$phase.png")
  done
  for _ in $(seq 150); do
    # A window the window manager is still taking over cannot be read yet: try again.
    import -window "$id" "$work/$name-shot.png" 2>/dev/null || { sleep 0.2; continue; }
    for ref in "${refs[@]}"; do
      ae=$(differing "$work/$name-shot.png" "$ref")
      if [ "$ae" = 0 ]; then return 0; fi
    done
    sleep 0.2
  done
  fail "$name: $ae pixels differ from the scripted terminal's page"
}


# typical_road NAME: from the title along the typical road to the result screen, checked as NAME.
typical_road() {
  send space type:24 Return type:4 Return
  for _ in 1 2 3 4; do send type:500 Return; done
  expect "$1"
}

# road_to_calculator: from the title along the typical road to the result screen, Left, F1 and
# F3 with a sum, each stop checked.
road_to_calculator() {
  expect title
  typical_road result
  send Left
  expect left
  send F1
  expect help
  send Escape F3 'type:500*4' Return
  expect calculator
}

# farewell_with_tones: from the hours question, F10 back to the title and the farewell, a key on
# it and the program's end with 0; nothing on standard error but the notice of SDL's disk audio
# driver that it is in use, and the message box's tones in its file, $work/tones.raw.
farewell_with_tones() {
  send F10 F10 F10 F10 F10
  expect farewell
  send space
  finish 0
  ! grep -qv '^CRITICAL: ' "$work/err" || fail "the program wrote to standard error"
  tones_unbroken "$work/tones.raw"
}

# tones_unbroken FILE: the file of SDL's disk audio driver holds the message box's four tones,
# 400, 100, 200 and 400 Hz of two ticks each, as one run of sound with no gap: 4 x 4846 samples.
tones_unbroken() {
  local run
  run=$(od -An -v -td2 -w2 "$1" | awk '
    $1 != 0 { n++; next } n { print n; n = 0 } END { if (n) print n }')
  [ "$run" = 19384 ] || fail "sound runs of $run samples, not one of 19384"
}
