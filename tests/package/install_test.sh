#!/usr/bin/env bash
# The package as a user meets it: installed with dpkg -i, `korvela` started from PATH in an empty
# folder, help read from the installed copy with nothing created there, a print through a stand-in
# lp, out with F10 and the farewell key; then removed with dpkg -r, leaving nothing behind.
# This changes the real system, so: one run at a time on the machine (a lock), the package
# removed on every way out, and a korvela the test did not install is never touched. Skipped (77)
# where dpkg -i cannot be done here, saying why.
set -euo pipefail
packages=$(realpath "${1:?usage: $0 PACKAGES_DIR}")
source_dir=$(realpath "$(dirname "$0")/../..")
skip() { echo "SKIP: $*"; exit 77; }

[[ "$(id -u)" == 0 ]] || skip "dpkg -i needs root, and this runs as $(id -un)"
command -v dpkg >/dev/null || skip "no dpkg on this machine"
[[ -w /var/lib/dpkg ]] || skip "the dpkg database is not writable here"
command -v tmux >/dev/null || skip "no tmux"
deb=$(ls "$packages"/korvela_*.deb)

# One run at a time on this machine, whichever tree it comes from.
lockdir=/run/lock/korvela-package-test
[[ -d /run/lock ]] || lockdir=/tmp/korvela-package-test
mkdir -m 700 -p "$lockdir"
[[ -d "$lockdir" && ! -L "$lockdir" && "$(stat -c %u "$lockdir")" == 0 ]] \
  || skip "$lockdir is not a folder of root's own"
exec 9<"$lockdir"
flock -w 200 9 || skip "another run on this machine held the lock for over three minutes"

# Marks the package as the test's own while it is installed, so that a run killed before it could
# remove it is cleaned up by the next one, and a korvela of the user's is left alone.
marker=/var/tmp/korvela-package-test.installed
state() { dpkg-query -W -f='${db:Status-Abbrev}' korvela 2>/dev/null | tr -d ' ' || true; }
if [[ -f "$marker" && ! -L "$marker" && "$(stat -c %u "$marker")" == 0 ]]; then
  echo "an earlier run left its package installed; removing it"
  dpkg --purge korvela >/dev/null
  rm -f "$marker"
fi
case "$(state)" in
  "" | un | pn) ;;
  *) skip "korvela is already installed here ($(state)); the test will not replace or remove it" ;;
esac

set -- /usr/bin/korvela
source "$source_dir/tests/e2e/lib.sh"
stub=$(mktemp -d)
installed=0
uninstall() {
  [[ $installed == 1 ]] || return 0
  dpkg --purge korvela >/dev/null 2>&1 || echo "could not remove korvela" >&2
  rm -f "$marker"
}
trap 'cleanup; uninstall; rm -rf "$stub"' EXIT
trap 'exit 1' INT TERM HUP

installed=1
: >"$marker"
dpkg -i "$deb" >"$stub/dpkg.log" 2>&1 || fail "dpkg -i: $(cat "$stub/dpkg.log")"
[[ "$(state)" == ii ]] || fail "korvela is not installed after dpkg -i: $(state)"
dpkg -L korvela >"$stub/paths"
for path in /usr/bin/korvela /usr/share/korvela/kor_help.dat /usr/share/man/man1/korvela.1.gz \
  /usr/share/man/ru/man1/korvela.1.gz /usr/share/doc/korvela/copyright \
  /usr/share/doc/korvela/README.md; do
  grep -qx "$path" "$stub/paths" || fail "the package does not hold $path"
  [[ -f "$path" ]] || fail "$path is not on disk"
done
[[ "$(env PATH=/usr/bin:/bin sh -c 'command -v korvela')" == /usr/bin/korvela ]] \
  || fail "korvela is not found on PATH"
PATH=/usr/bin:/bin MANPATH=/usr/share/man man -w korvela >/dev/null 2>&1 || fail "man korvela finds no page"

# The stand-in spooler: records its arguments and what it was given, a file or its input.
mkdir "$stub/bin" "$stub/spool"
cat >"$stub/bin/lp" <<LP
#!/bin/sh
printf '%s\n' "\$@" >"$stub/argv"
file=
while [ \$# -gt 0 ]; do
  case "\$1" in -d | -t) shift ;; -*) ;; *) file=\$1 ;; esac
  shift
done
if [ -n "\$file" ]; then /bin/cat "\$file"; else /bin/cat; fi >"$stub/printed.part"
/bin/mv "$stub/printed.part" "$stub/printed"
LP
chmod 755 "$stub/bin/lp"

# From an empty folder, the program found on PATH.
[[ -z "$(ls -A "$work")" ]] || fail "the folder is not empty"
start 80 25 xterm-256color \
  "env -u PRINTER -u LPDEST PATH=$stub/bin:/usr/bin:/bin TMPDIR=$stub/spool korvela"
wait_for "Когда прочтете, нажмите любую клавишу !"
keys x
wait_for "Введите суммаpную длительность инфузии, в часах?"
keys F1
wait_for "ПОМОЩЬ: ОБЩАЯ ДЛИТЕЛЬНОСТЬ ИНФУЗИИ"
line=$(sed -n 3p "$source_dir/data/kor_help.txt" | sed 's/ *$//')
screen | grep -qF -- "$line" || fail "the help window does not show the installed text: $line"
[[ ! -e "$work/kor_help.dat" ]] || fail "kor_help.dat was created in the folder"
keys Escape
wait_gone "ПОМОЩЬ"

typical_answers
keys F9
for ((i = 0; i < 200; i++)); do [[ -e "$stub/printed" ]] && break; sleep 0.05; done
[[ -e "$stub/printed" ]] || fail "nothing reached the spooler"
grep -qF " 4-я капельница:    500.0 мл.         6 час.  0 мин.         27.8 кап/мин." \
  "$stub/printed" || fail "the print is not the plan: $(head -c 600 "$stub/printed")"
grep -qF "Суммаpная длительность инфузии : 24 час." "$stub/printed" || fail "the print lacks the hours"
wait_for "27.8 кап/мин."

for question in "Введите объем 1-ой" "Сколько всего капельниц?" "Введите суммаpную длительность"; do
  keys F10
  wait_for "$question"
done
keys F10
press_until q "[exit 0]"
[[ "$(ls -A "$work")" == kor_prn_.tmp ]] || fail "the folder holds: $(ls -A "$work")"

# Removed, nothing of it is left: each file gone, each folder gone unless another package owns it.
dpkg -r korvela >"$stub/dpkg.log" 2>&1 || fail "dpkg -r: $(cat "$stub/dpkg.log")"
installed=0
rm -f "$marker"
[[ "$(state)" == "" || "$(state)" == un ]] || fail "korvela left in state $(state)"
while read -r path; do
  [[ -e "$path" || -L "$path" ]] || continue
  [[ -d "$path" && ! -L "$path" ]] && dpkg-query -S "$path" >/dev/null 2>&1 && continue
  fail "left after removal: $path"
done <"$stub/paths"
echo ok
