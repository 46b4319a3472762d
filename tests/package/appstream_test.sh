#!/usr/bin/env bash
# The window program's AppStream metadata is valid for appstreamcli with nothing to remark (no
# error, warning or hint: a missing content rating is only a hint), is named after its id,
# launches the desktop entry the package installs, names the project's version as its latest
# release (VERSION), and shows pictures the README shows.
#   appstream_test.sh VERSION
set -euo pipefail
project=${1:?usage: $0 VERSION}
source_dir=$(realpath "$(dirname "$0")/../..")
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v appstreamcli >/dev/null || fail "appstreamcli is not installed (scripts/deps package)"
id=$(sed -n 's/^set(KORVELA_METAINFO_ID \(.*\))$/\1/p' "$source_dir/cmake/install.cmake")
metainfo=$source_dir/packaging/$id.metainfo.xml
[[ -n "$id" && -f "$metainfo" ]] || fail "no metadata file for the id '$id'"

# Offline: the screenshots' addresses are not fetched here.
report=$(appstreamcli validate --no-net --explain "$metainfo" 2>&1) || fail "appstreamcli: $report"
! grep -qE '^[EWI]: ' <<<"$report" || fail "appstreamcli: $report"

tag() { sed -n "s|.*<$1[^>]*>\\(.*\\)</$1>.*|\\1|p" "$metainfo"; }
[[ "$(tag id)" == "$id" ]] || fail "the component id is $(tag id), the file is named for $id"
desktop=$(tag launchable)
[[ -f "$source_dir/packaging/$desktop" ]] || fail "it launches $desktop, which is not in packaging/"
grep -qx "usr/share/applications/$desktop" "$source_dir/debian/korvela-window.install" \
  || fail "the window package does not install $desktop"
grep -qx "usr/share/metainfo/$id.metainfo.xml" "$source_dir/debian/korvela-window.install" \
  || fail "the window package does not install the metadata"
binary=$(tag binary)
grep -qx "Exec=$binary" "$source_dir/packaging/$desktop" \
  || fail "it provides $binary, the entry runs another"

latest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
[[ "$latest" == "$project" ]] || fail "its latest release is $latest, the project is at $project"

shots=$(sed -n 's|.*<image[^>]*>[^<]*/\(docs/pictures/[^<]*\)</image>.*|\1|p' "$metainfo")
[[ -n "$shots" ]] || fail "no screenshot of the README's pictures"
for shot in $shots; do
  [[ -f "$source_dir/$shot" ]] || fail "the screenshot $shot is not in the tree"
  grep -qF "($shot)" "$source_dir/README.md" || fail "the README does not show $shot"
done
for lang in ru; do
  grep -q "<summary xml:lang=\"$lang\">" "$metainfo" || fail "no summary in $lang"
  grep -q "<p xml:lang=\"$lang\">" "$metainfo" || fail "no description in $lang"
done
echo ok
