#!/usr/bin/env bash
# Runs COMMAND when Wine is installed and every FILE of the Windows cross-build is there;
# otherwise skipped (77), saying what is missing: scripts/windows-tests makes them (scripts/test
# runs it before ctest).
# Usage: cross_built.sh FILE... -- COMMAND [ARGUMENT...]
set -euo pipefail
while [ "$#" -gt 0 ] && [ "$1" != -- ]; do
  [ -e "$1" ] || { echo "SKIP: no $1: scripts/windows-tests makes the Windows build" >&2; exit 77; }
  shift
done
[ "${1:-}" = -- ] && [ "$#" -ge 2 ] || { echo "usage: $0 FILE... -- COMMAND [ARGUMENT...]" >&2; exit 2; }
shift
command -v wine >/dev/null || { echo "SKIP: no wine (scripts/deps windows installs it)" >&2; exit 77; }
exec "$@"
