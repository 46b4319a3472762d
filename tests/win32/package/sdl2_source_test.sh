#!/usr/bin/env bash
# The check of SDL2's source package (scripts/sdl2-windows --check) on copies of the files a
# Windows build fetched: they pass as they are, and a changed byte, a file cut short or missing,
# or another .dsc each stop it with one line naming what is wrong.
#   sdl2_source_test.sh BUILD_DIR
set -euo pipefail
source_dir=$(realpath -m "${1:?usage: $0 BUILD_DIR}")/sdl2/source
script=$(dirname "$0")/../../../scripts/sdl2-windows
[ -d "$source_dir" ] || { echo "SKIP: no SDL2 source fetched in $source_dir" >&2; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fresh() { rm -rf "$work/s" && mkdir "$work/s" && cp "$source_dir"/*.dsc "$source_dir"/*.tar.* "$work/s/"; }
fresh
bash "$script" --check "$work/s" >/dev/null || fail "the fetched files do not pass"
orig=$(cd "$work/s" && ls *.orig.tar.*)
debian=$(cd "$work/s" && ls *.debian.tar.*)

# refused WHAT TEXT: the check fails on the changed copy, in one line holding TEXT.
refused() {
  local status=0 err
  err=$(bash "$script" --check "$work/s" 2>&1 >/dev/null) || status=$?
  [ "$status" -ne 0 ] || fail "$1: passed"
  [ "$(wc -l <<<"$err")" = 1 ] && [[ $err == *"$2"* ]] || fail "$1: said $err"
  fresh
}
# One byte in the middle of the upstream tarball, its size kept.
size=$(stat -c %s "$work/s/$orig")
printf '\x5a' | dd of="$work/s/$orig" bs=1 seek=$((size / 2)) conv=notrunc status=none
cmp -s "$work/s/$orig" "$source_dir/$orig" && printf '\x5b' |
  dd of="$work/s/$orig" bs=1 seek=$((size / 2)) conv=notrunc status=none
refused "a changed byte" "$orig does not have the SHA-256"
truncate -s -1 "$work/s/$debian"
refused "a file cut short" "$debian is not"
rm "$work/s/$debian"
refused "a missing file" "$debian, listed in"
sed -i 's/^Version: .*/Version: 0/' "$work/s"/*.dsc
refused "another .dsc" "does not have the SHA-256 expected"
echo ok
