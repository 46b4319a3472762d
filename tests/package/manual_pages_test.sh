#!/usr/bin/env bash
# Both manual pages render through man without a single warning, with every section a reader
# looks for, and name the version the project builds (VERSION).
#   manual_pages_test.sh VERSION
set -euo pipefail
version=${1:?usage: $0 VERSION}
source_dir=$(realpath "$(dirname "$0")/../..")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v man >/dev/null || fail "man is not installed (scripts/deps installs man-db)"

# render PAGE LOCALE: the page as man shows it, 80 columns; fails on anything said on stderr.
render() {
  local page=$1 locale=$2
  LC_ALL=$locale MANWIDTH=80 MAN_KEEP_FORMATTING= man -l --warnings -E UTF-8 "$page" \
    >"$out/page" 2>"$out/err" || fail "man failed on $page: $(cat "$out/err")"
  [[ ! -s "$out/err" ]] || fail "$page ($locale): $(head -n 5 "$out/err")"
  col -b <"$out/page" >"$out/text"
}

check() {
  local page=$1 locale=$2; shift 2
  render "$page" "$locale"
  local heading
  for heading in "$@"; do
    grep -qx -- "$heading" "$out/text" || fail "$page has no section $heading"
  done
  grep -q "korvela $version" "$out/text" || fail "$page does not name korvela $version"
  # The worked example's figures, and the reminder that they are to be checked.
  grep -q "27.8" "$out/text" && grep -q "27.9" "$out/text" && grep -q "27.7" "$out/text" \
    || fail "$page lacks the example's drop rates"
  for file in kor_help.dat kor_prn_.tmp kor_bed_.tmp 'kor-!!!!.err' /usr/share/korvela/kor_help.dat; do
    grep -qF -- "$file" "$out/text" || fail "$page does not name $file"
  done
}

check "$source_dir/docs/man/korvela.1" C.UTF-8 NAME SYNOPSIS DESCRIPTION OPTIONS FILES \
  ENVIRONMENT "EXIT STATUS" EXAMPLE NOTES
grep -q "check them against the" "$out/text" || fail "English page: no planning-aid note"
# The English page is plain ASCII text and reads the same without a UTF-8 locale.
render "$source_dir/docs/man/korvela.1" C
check "$source_dir/docs/man/ru/korvela.1" C.UTF-8 ИМЯ СИНТАКСИС ОПИСАНИЕ ПАРАМЕТРЫ ФАЙЛЫ \
  ОКРУЖЕНИЕ "КОД ЗАВЕРШЕНИЯ" ПРИМЕР ЗАМЕЧАНИЯ
grep -q "сверяйте их с назначением врача" "$out/text" || fail "Russian page: no planning-aid note"
# The window program's page, which leaves the program itself to korvela(1).
render "$source_dir/docs/man/korvela-window.1" C
grep -q "korvela $version" "$out/text" || fail "the window's page does not name korvela $version"
render "$source_dir/docs/man/ru/korvela-window.1" C.UTF-8
grep -q "сверяйте их с назначением врача" "$out/text" || fail "the window's Russian page: no note"
echo ok
