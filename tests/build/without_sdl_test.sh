#!/usr/bin/env bash
# The tree configured and built where pkg-config finds no SDL2 (a search path holding every
# other .pc file of this machine): one line says korvela-window is left out and which package
# brings it, everything else builds, and nothing of the window program is built or installed.
# With KORVELA_REQUIRE_WINDOW the same configure is an error.
set -euo pipefail
source_dir=$(realpath "$(dirname "$0")/../..")
jobs=${KORVELA_JOBS:-$(nproc)}
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/pc"
IFS=: read -ra dirs <<<"$(pkg-config --variable pc_path pkg-config)"
for dir in "${dirs[@]}"; do
  for pc in "$dir"/*.pc; do
    [[ -e "$pc" && "$(basename "$pc")" != sdl2.pc && ! -e "$work/pc/$(basename "$pc")" ]] \
      && ln -s "$pc" "$work/pc/"
  done
done
export PKG_CONFIG_LIBDIR=$work/pc
unset PKG_CONFIG_PATH
! pkg-config --exists sdl2 || fail "pkg-config still finds SDL2"
pkg-config --exists ncursesw || fail "pkg-config lost ncursesw"

# The whole tree with its tests and benchmarks, unoptimised for speed.
cmake -S "$source_dir" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVELA_BENCH=ON \
  -DCMAKE_INSTALL_PREFIX=/usr >"$work/configure.log" 2>&1 \
  || fail "configure without SDL2: $(tail -n 30 "$work/configure.log")"
notice="korvela-window is left out: no SDL2 (Debian's libsdl2-dev brings it)"
[[ "$(grep -c "korvela-window" "$work/configure.log")" == 1 ]] \
  || fail "not one line about korvela-window: $(grep korvela-window "$work/configure.log")"
grep -qxF "$notice" "$work/configure.log" || fail "no notice: $(cat "$work/configure.log")"
cmake --build "$work/build" -j "$jobs" >"$work/build.log" 2>&1 \
  || fail "build without SDL2: $(tail -n 30 "$work/build.log")"
"$work/build/korvela" --version | grep -q '^korvela ' || fail "the terminal program does not run"
built=$(find "$work/build" -name 'korvela-window*' -o -name korvela_window_tests \
  -o -name window_bench)
[[ -z "$built" ]] || fail "something of the window was built: $built"
! grep -q 'libSDL2\|sdl2' "$work/build/build.ninja" || fail "the build still links SDL2"
DESTDIR=$work/stage cmake --install "$work/build" >/dev/null
[[ -x "$work/stage/usr/bin/korvela" ]] || fail "the terminal program is not installed"
[[ -z "$(find "$work/stage" -name '*korvela-window*' -o -path '*/metainfo/*')" ]] \
  || fail "the window's files are installed: $(find "$work/stage" -name '*window*')"

# Where the window program is required, a missing SDL2 stops the configure.
if cmake -S "$source_dir" -B "$work/required" -G Ninja -DKORVELA_TESTS=OFF \
  -DKORVELA_REQUIRE_WINDOW=ON >"$work/required.log" 2>&1; then
  fail "KORVELA_REQUIRE_WINDOW configured without SDL2"
fi
grep -q "sdl2" "$work/required.log" \
  || fail "the error does not name sdl2: $(tail "$work/required.log")"
echo ok
