#!/usr/bin/env bash
# The packages dpkg-buildpackage made, as a user meets them: both installed with dpkg -i, the
# package's own tests (debian/tests) run on them (empty-folder reads help from the installed
# copy with nothing created there), `korvela` started from PATH in an empty folder, a print
# through a stand-in lp, out with F10 and the farewell key; then removed with dpkg -r, leaving
# nothing behind.
# This changes the real system, so: one run at a time on the machine (a lock), the packages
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
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
names=(korvela korvela-window)
debs=()
for name in "${names[@]}"; do
  debs+=("$packages/${name}_${version}_$arch.deb")
  [[ -f "${debs[-1]}" ]] || { echo "FAIL: no ${debs[-1]}" >&2; exit 1; }
done

# One run at a time on this machine, whichever tree it comes from.
lockdir=/run/lock/korvela-package-test
[[ -d /run/lock ]] || lockdir=/tmp/korvela-package-test
mkdir -m 700 -p "$lockdir"
[[ -d "$lockdir" && ! -L "$lockdir" && "$(stat -c %u "$lockdir")" == 0 ]] \
  || skip "$lockdir is not a folder of root's own"
exec 9<"$lockdir"
flock -w 200 9 || skip "another run on this machine held the lock for over three minutes"

# Marks the packages as the test's own while they are installed, so that a run killed before it
# could remove them is cleaned up by the next one, and a korvela of the user's is left alone. It is
# kept in the lock's folder, root's own, where no one else can plant it or a link in its place
# (that folder goes with a reboot: then the packages are left alone, as a user's would be).
marker=$lockdir/installed
state() { dpkg-query -W -f='${db:Status-Abbrev}' "$1" 2>/dev/null | tr -d ' ' || true; }
if [[ -f "$marker" ]]; then
  echo "an earlier run left its packages installed; removing them"
  dpkg --purge korvela-window korvela >/dev/null
  rm -f "$marker"
fi
for name in "${names[@]}"; do
  case "$(state "$name")" in
    "" | un | pn) ;;
    *) skip "$name is already installed here ($(state "$name")); the test will not touch it" ;;
  esac
done

set -- /usr/bin/korvela
source "$source_dir/tests/e2e/lib.sh"
stub=$(mktemp -d)
installed=0
uninstall() {
  [[ $installed == 1 ]] || return 0
  dpkg --purge korvela-window korvela >/dev/null 2>&1 || echo "could not remove the packages" >&2
  rm -f "$marker"
}
trap 'cleanup; uninstall; rm -rf "$stub"' EXIT
trap 'exit 1' INT TERM HUP

installed=1
: >"$marker"
dpkg -i "${debs[@]}" >"$stub/dpkg.log" 2>&1 || fail "dpkg -i: $(cat "$stub/dpkg.log")"
for name in "${names[@]}"; do
  [[ "$(state "$name")" == ii ]] || fail "$name is not installed after dpkg -i: $(state "$name")"
done
dpkg -L korvela korvela-window >"$stub/paths"
for path in /usr/bin/korvela /usr/share/korvela/kor_help.dat /usr/share/man/man1/korvela.1.gz \
  /usr/share/man/ru/man1/korvela.1.gz /usr/share/doc/korvela/copyright \
  /usr/share/doc/korvela/README.md.gz /usr/share/doc/korvela/changelog.Debian.gz \
  /usr/bin/korvela-window /usr/share/applications/korvela-window.desktop \
  /usr/share/metainfo/org.example.korvela.window.metainfo.xml \
  /usr/share/icons/hicolor/48x48/apps/korvela-window.png \
  /usr/share/icons/hicolor/256x256/apps/korvela-window.png \
  /usr/share/man/man1/korvela-window.1.gz /usr/share/doc/korvela-window/copyright; do
  grep -qx "$path" "$stub/paths" || fail "the packages do not hold $path"
  [[ -f "$path" ]] || fail "$path is not on disk"
done
grep -q "u_vga16.bdf" /usr/share/doc/korvela-window/copyright \
  || fail "no font notice in the window's copyright"

# The package's own tests, as autopkgtest runs them: from the source tree, on what is installed.
for test in $(sed -n 's/^Tests: //p' "$source_dir/debian/tests/control"); do
  (cd "$source_dir" && "debian/tests/$test") >"$stub/test.log" 2>&1 \
    || fail "debian/tests/$test: $(cat "$stub/test.log")"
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
typical_road
keys F9
for ((i = 0; i < 200; i++)); do [[ -e "$stub/printed" ]] && break; sleep 0.05; done
[[ -e "$stub/printed" ]] || fail "nothing reached the spooler"
grep -qF " 4-я капельница:    500.0 мл.         6 час.  0 мин.         27.8 кап/мин." \
  "$stub/printed" || fail "the print is not the plan: $(head -c 600 "$stub/printed")"
grep -qF "Суммаpная длительность инфузии : 24 час." "$stub/printed" || fail "the print lacks the hours"
wait_for "27.8 кап/мин."

back_and_out "[exit 0]"
[[ "$(ls -A "$work")" == kor_prn_.tmp ]] || fail "the folder holds: $(ls -A "$work")"

# Removed, nothing of it is left: each file gone, each folder gone unless another package owns it.
dpkg -r korvela-window korvela >"$stub/dpkg.log" 2>&1 || fail "dpkg -r: $(cat "$stub/dpkg.log")"
installed=0
rm -f "$marker"
for name in "${names[@]}"; do
  [[ "$(state "$name")" == "" || "$(state "$name")" == un ]] || fail "$name left in state $(state "$name")"
done
while read -r path; do
  [[ "$path" != /. ]] || continue  # the root, which dpkg lists for every package
  [[ -e "$path" || -L "$path" ]] || continue
  [[ -d "$path" && ! -L "$path" ]] && dpkg-query -S "$path" >/dev/null 2>&1 && continue
  fail "left after removal: $path"
done <"$stub/paths"
echo ok
