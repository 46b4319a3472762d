#!/usr/bin/env bash
# scripts/deps and scripts/run for a user who is not root: with sudo nowhere, one line names what
# is missing and says that installing needs root or sudo, status 1, nothing installed and nothing
# built; with nothing missing the build goes on, nothing installed. With sudo, and as root, the
# missing packages are installed as before. The scripts run on a PATH of their own, with stand-ins
# for dpkg-query (the packages in $MISSING are not installed), apt-get, sudo and cmake that note
# how they were called. Not root, the unprivileged cases run as the user and the root case is
# skipped (77) after them.
set -euo pipefail
source_dir=$(realpath "$(dirname "$0")/../..")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A copy of the scripts with what they read, where any user may read and run them.
mkdir -p "$work/repo/scripts" "$work/repo/debian" "$work/bin" "$work/calls"
cp "$source_dir/scripts/deps" "$source_dir/scripts/run" "$work/repo/scripts/"
cp "$source_dir/debian/control" "$work/repo/debian/"
chmod 755 "$work" && chmod 777 "$work/calls"
for tool in bash dirname sed tr grep sort id; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
stand_in() { printf '#!/bin/sh\n%s\n' "$2" >"$work/bin/$1" && chmod 755 "$work/bin/$1"; }
stand_in dpkg-query 'for p in $MISSING; do [ "$p" = "$3" ] && exit 1; done; echo "install ok installed"'
stand_in apt-get "echo \"\$(id -u) \$*\" >>$work/calls/apt-get"
stand_in cmake "echo \"\$*\" >>$work/calls/cmake"
unprivileged=()
[ "$(id -u)" != 0 ] || unprivileged=(setpriv --reuid=nobody --regid=nogroup --clear-groups)

# run "SCRIPT [ARGUMENT]" MISSING [PREFIX...]: the script's status, what it said and the
# stand-ins' notes.
run() {
  local script=($1) missing=$2
  shift 2
  rm -f "$work/calls/"*
  status=0
  said=$(cd "$work" && "$@" env -i PATH="$work/bin" MISSING="$missing" \
    "$work/repo/scripts/${script[0]}" "${script[@]:1}" 2>&1) || status=$?
  apt=$(cat "$work/calls/apt-get" 2>/dev/null || true)
  built=$(cat "$work/calls/cmake" 2>/dev/null || true)
}
# installed UID: apt-get's calls for zlib1g-dev as the user UID.
installed() {
  printf '%s update -qq\n%s install -y -qq --no-install-recommends zlib1g-dev' "$1" "$1"
}

line="scripts/deps: installing needs root or sudo (there is no sudo here); missing: ninja-build"
line+=" zlib1g-dev"
for script in "deps run" run; do
  run "$script" "zlib1g-dev ninja-build" "${unprivileged[@]}"
  [ "$status" = 1 ] || fail "$script, packages missing, no sudo: status $status ($said)"
  [ "$said" = "$line" ] || fail "$script, packages missing, no sudo, said: $said"
  [ -z "$apt$built" ] || fail "$script, packages missing, no sudo: apt-get '$apt', cmake '$built'"
done
run run "" "${unprivileged[@]}"
[ "$status" = 0 ] && [ -z "$said" ] || fail "run, nothing missing: status $status ($said)"
[ -z "$apt" ] || fail "run, nothing missing: apt-get $apt"
[ "$built" = $'--preset release\n--build --preset release --target run' ] ||
  fail "run, nothing missing, built: $built"

# With sudo, through it; as root, directly.
stand_in sudo 'exec "$@"'
run "deps run" zlib1g-dev "${unprivileged[@]}"
rm "$work/bin/sudo"
user=$(id -u)
[ "$user" != 0 ] || user=$(id -u nobody)
[ "$status" = 0 ] && [ "$apt" = "$(installed "$user")" ] ||
  fail "with sudo: status $status ($said), apt-get: $apt"
[ "$(id -u)" = 0 ] || { echo "SKIP: not root: installing as root not tried" >&2; exit 77; }
run "deps run" zlib1g-dev
[ "$status" = 0 ] && [ "$apt" = "$(installed 0)" ] ||
  fail "as root: status $status ($said), apt-get: $apt"
echo ok
