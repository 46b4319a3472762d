#!/usr/bin/env bash
# What the packages say of the program names what it does beyond the plan at 20 drops per mL: the
# bedside panel with every drop factor the program offers (read from the source), and the
# re-plan from a reading. Both the terminal package's description in debian/control and the
# window's AppStream metadata, in English and in Russian.
set -euo pipefail
source_dir=$(realpath "$(dirname "$0")/../..")
fail() { echo "FAIL: $*" >&2; exit 1; }

factors=$(sed -n 's/.*dropFactors = {\(.*\)};.*/\1/p' "$source_dir/src/bedside/figures.h")
[[ -n "$factors" ]] || fail "no drop factors found in src/bedside/figures.h"
# "10, 15, 20, 60" as a sentence says it: "10, 15, 20 or 60".
factors_or() { echo "${factors%, *} $1 ${factors##*, }"; }

# says WHAT TEXT PHRASE...: TEXT (its lines joined) holds every PHRASE.
says() {
  local what=$1 text phrase
  text=$(tr -s ' \n' '  ' <<<"$2")
  shift 2
  for phrase in "$@"; do
    grep -qF -- "$phrase" <<<"$text" || fail "$what does not say '$phrase'"
  done
}

control=$(sed -n '/^Package: korvela$/,/^$/p' "$source_dir/debian/control" | sed -n '/^Description:/,$p')
says "the korvela package's description" "$control" "bedside panel" \
  "$(factors_or or) drops per mL" "reading"

metainfo=$source_dir/packaging/org.example.korvela.window.metainfo.xml
description=$(sed -n '/<description>/,/<\/description>/p' "$metainfo")
english=$(awk '/<p>/,/<\/p>/' <<<"$description")
russian=$(awk '/<p xml:lang="ru">/,/<\/p>/' <<<"$description")
says "the AppStream description" "$english" "bedside panel" "$(factors_or or) drops per mL" \
  "reading"
says "the Russian AppStream description" "$russian" "Панель у постели" \
  "$(factors_or или) капель в мл" "замер"
echo ok
