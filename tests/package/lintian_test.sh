#!/usr/bin/env bash
# What scripts/package made passes lintian on its .changes (the source package and every binary
# one) with neither error nor warning; a tag that stays is overridden in debian/ with its reason.
# The packages declare what they need, and carry the project's version (VERSION).
#   lintian_test.sh PACKAGES_DIR VERSION
set -euo pipefail
packages=${1:?usage: $0 PACKAGES_DIR VERSION} project=${2:?usage: $0 PACKAGES_DIR VERSION}
source_dir=$(realpath "$(dirname "$0")/../..")
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v lintian >/dev/null || fail "lintian is not installed (scripts/deps package installs it)"

version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
[[ "${version%-*}" == "$project" ]] \
  || fail "debian/changelog's $version is not of the project's version $project"
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
changes=$packages/korvela_${version}_$arch.changes
[[ -f "$changes" ]] || fail "no $changes"
for file in "korvela_$project.orig.tar.xz" "korvela_$version.debian.tar.xz" "korvela_$version.dsc" \
  "korvela_${version}_$arch.deb" "korvela-window_${version}_$arch.deb"; do
  grep -qE " $file\$" "$changes" || fail "the .changes does not list $file"
  [[ -f "$packages/$file" ]] || fail "no $file beside the .changes"
done

# Informational tags are shown, not counted; overridden ones are listed with their reasons. An
# overridden tag counts for --fail-on once it is shown, so the verdict is read from the tags.
report=$(lintian --display-info --show-overrides "$changes" 2>&1) || fail "lintian failed: $report"
grep -v '^running with root privileges' <<<"$report" || true
! grep -qE '^[EW]: ' <<<"$report" || fail "lintian found errors or warnings"

# Each package's run-time libraries as dpkg-shlibdeps finds them; printing recommended; the
# window program needs the terminal one's help file, of the same build.
depends() { dpkg-deb -f "$packages/${1}_${version}_$arch.deb" Depends; }
for library in libc6 libncursesw6 libtinfo6; do
  [[ "$(depends korvela)" == *"$library ("* ]] \
    || fail "korvela does not depend on $library: $(depends korvela)"
done
[[ "$(depends korvela-window)" == *"libsdl2-2.0-0 ("* ]] \
  || fail "korvela-window lacks SDL: $(depends korvela-window)"
[[ "$(depends korvela-window)" == *"korvela (= $version)"* ]] \
  || fail "korvela-window does not depend on korvela (= $version): $(depends korvela-window)"
[[ "$(depends korvela-window)" != *ncurses* ]] || fail "korvela-window depends on ncurses"
[[ "$(depends korvela)" != *sdl* ]] || fail "korvela depends on SDL"
for package in korvela korvela-window; do
  [[ "$(dpkg-deb -f "$packages/${package}_${version}_$arch.deb" Recommends)" == cups-client ]] \
    || fail "$package does not recommend cups-client"
done
echo ok
