#!/usr/bin/env bash
# Without a terminal the program says so in one line and exits non-zero, touching nothing.
set -uo pipefail
korvela=$(realpath "${1:?}")
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cd "$work"

check() {  # name, then the command's stderr file and status
  local name=$1 err=$2 status=$3
  [[ $status -ne 0 ]] || { echo "FAIL: $name exited 0"; exit 1; }
  [[ $(wc -l <"$err") -eq 1 ]] || { echo "FAIL: $name wrote $(wc -l <"$err") lines:"; cat "$err"; exit 1; }
  [[ -z "$(ls -A "$work" | grep -v '^err$' | grep -v '^out$')" ]] || { echo "FAIL: $name left files"; ls -A; exit 1; }
}

"$korvela" </dev/null >out 2>err; check "no terminal input" err $?
[[ ! -s out ]] || { echo "FAIL: wrote to standard output"; exit 1; }
# In a pseudo-terminal (script) but with a terminal type nobody knows, or none at all.
script -qec "TERM=no-such-terminal $korvela 2>$work/err" /dev/null >out; check "unknown TERM" err $?
script -qec "env -u TERM $korvela 2>$work/err" /dev/null >out; check "TERM unset" err $?
echo ok
