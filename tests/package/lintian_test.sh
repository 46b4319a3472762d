#!/usr/bin/env bash
# Every package built by scripts/package passes lintian with neither error nor warning (a warning
# that stays has its reason in the package's override file), and declares what it needs.
set -euo pipefail
packages=${1:?usage: $0 PACKAGES_DIR}
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v lintian >/dev/null || fail "lintian is not installed (scripts/deps installs it)"
shopt -s nullglob
debs=("$packages"/*.deb)
[[ ${#debs[@]} -gt 0 ]] || fail "no package in $packages"
for deb in "${debs[@]}"; do
  echo "lintian $(basename "$deb")"
  # Informational tags are shown, not counted; overridden ones are listed with their reasons.
  status=0
  report=$(lintian --fail-on error,warning --display-info --show-overrides "$deb" 2>&1) || status=$?
  grep -v '^running with root privileges' <<<"$report" || true
  [[ $status == 0 ]] || fail "lintian found errors or warnings in $(basename "$deb")"
done

# The terminal program's package: its libraries found by dpkg-shlibdeps, printing recommended.
deb=$(ls "$packages"/korvela_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libncursesw6 libtinfo6; do
  [[ "$depends" == *"$library ("* ]] || fail "korvela does not depend on $library: $depends"
done
[[ "$(dpkg-deb -f "$deb" Recommends)" == cups-client ]] || fail "korvela does not recommend cups-client"
version=$(sed -n 's/^project(korvela VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
[[ "$(dpkg-deb -f "$deb" Version)" == "$version" ]] || fail "package version is not $version"
echo ok
