#!/usr/bin/env bash
# The web page end to end (e2e.js) in Debian's headless chromium, driven by playwright-core, on the
# page scripts/web built into WEB_DIR; the report it prints is held against the Linux program's
# after the same keys, the screens against the picture tool's.
# Skipped (77) when the page, chromium or playwright-core is missing: scripts/deps web installs
# them, and scripts/test builds the page first.
#   web_e2e_test.sh WEB_DIR KORVELA MAKE_PICTURES HELP_FILE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
web=$(realpath -m "${1:?usage: $0 WEB_DIR KORVELA MAKE_PICTURES HELP_FILE}")
korvela=$(realpath "${2:?}") pictures=$(realpath "${3:?}") help=$(realpath "${4:?}")
[ -s "$web/index.html" ] || { echo "skipped: no web page in $web (scripts/web builds it)"; exit 77; }
command -v "${KORVELA_CHROMIUM:-chromium}" >/dev/null \
  || { echo "skipped: no chromium (scripts/deps web installs it)"; exit 77; }
[ -d "$here/../../node_modules/playwright-core" ] \
  || { echo "skipped: no playwright-core (scripts/deps web installs it)"; exit 77; }
command -v tmux >/dev/null || { echo "skipped: no tmux"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$here/linux_report.sh" "$korvela" "$work/linux_report.tmp"
if ! node "$here/e2e.js" "$web" "$pictures" "$help" "$work/linux_report.tmp" "$work"; then
  keep=$(mktemp -d /tmp/korvela-web-e2e-XXXXXX)
  cp "$work"/*.png "$keep"/ 2>/dev/null || true
  echo "screenshots and references kept in $keep" >&2
  exit 1
fi
