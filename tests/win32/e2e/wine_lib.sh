# Helpers for korvela.exe end to end under Wine: the Linux end-to-end helpers (tests/e2e/lib.sh)
# with the program run by Wine in the tmux pane. Arguments: korvela.exe, its kor_help.dat, the
# console_cells.exe tool, the Wine prefix the run shares (made by the wine.prefix test).
korvela_exe=$(realpath "${1:?usage: $0 korvela.exe kor_help.dat console_cells.exe PREFIX}")
given_help_file=$(realpath "${2:?}")
cells_exe=$(realpath "${3:?}")
export WINEPREFIX=$(realpath "${4:?}") WINEDEBUG=-all
source "$(dirname "$0")/../../e2e/lib.sh" "$korvela_exe"
help_file=$given_help_file  # the Windows build's, not lib.sh's copy in the sources
command -v wine >/dev/null || { echo "SKIP: no wine" >&2; exit 77; }

# The program installed in a folder of its own with a Cyrillic name, its help file beside it;
# it runs in $work, which has none.
program_dir="$work/Программа"
mkdir -p "$program_dir"
cp "$korvela_exe" "$help_file" "$program_dir/"
korvela_exe="$program_dir/korvela.exe"

# The program's Windows path (Wine's drive Z: is the root), for a Windows command line as
# %KORVELA_EXE%; the pane has it from the tmux server, which has this environment.
export KORVELA_EXE="Z:${korvela_exe//\//\\}"

# start_wine_sized WIDTH HEIGHT COMMAND: the Windows program and arguments run by Wine in a pane
# of that size, so that the console the program gets is the pane's.
start_wine_sized() {
  local w=$1 h=$2
  shift 2
  start "$w" "$h" xterm-256color "wine $*"
}
# start_wine COMMAND: the same in an 80x25 pane.
start_wine() { start_wine_sized 80 25 "$@"; }

# The console's own cells: each row's characters, a tab, its attribute bytes in hexadecimal.
cells() { wine "$cells_exe" korvela.exe; }
# attributes ROW FIRST COUNT: the attribute bytes of COUNT cells of ROW from column FIRST (1-based).
attributes() { cells | sed -n "${1}p" | cut -f2 | cut -c$((2 * $2 - 1))-$((2 * ($2 + $3 - 1))); }

# Home and End as Wine's console reads them: tmux sends ESC [1~ and ESC [4~, which it does not.
key_home() { keys -l $'\e[H'; }
key_end() { keys -l $'\e[F'; }

# The Linux process of korvela.exe in the pane's session (Wine runs each Windows process as one).
korvela_pid() {
  local sid
  sid=$(ps -o sid= -p "$(pane_pid)" | tr -d ' ')
  ps -o pid=,comm= -s "$sid" | awk '$2 == "korvela.exe" { print $1 }'
}

# same_cells NAME: waits until the console holds, cell for cell (glyphs and attribute bytes),
# the screen the scripted terminal shows after the same keys ($KORVELA_EXPECTED_CELLS/NAME.txt,
# made by tests/win32/expected_cells.sh from the Linux build). Without that folder the test is
# skipped (77), saying so; a folder without NAME.txt is a failure.
same_cells() {
  if [ -z "${KORVELA_EXPECTED_CELLS:-}" ]; then
    echo "SKIP: no KORVELA_EXPECTED_CELLS (tests/win32/expected_cells.sh makes them): $1 not compared"
    exit 77
  fi
  local expected=$KORVELA_EXPECTED_CELLS/$1.txt i
  [ -f "$expected" ] || fail "no expected cells $expected"
  for ((i = 0; i < 100; i++)); do
    cells | cmp -s - "$expected" && return 0
    sleep 0.05
  done
  diff <(cells) "$expected" >&2 || true
  fail "the console's cells differ from the scripted terminal's: $1"
}
