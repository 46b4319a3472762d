#!/usr/bin/env bash
# The installer under Wine, in a Wine prefix and home of this test's own (FOLDER): installed
# silently, every file in place and the same as in the zip, the Start-menu entries starting the
# programs with --documents, the entry in the installed programs; the installed korvela.exe run
# from an empty folder reads the installed help file and makes nothing there, and with
# --documents works in Documents\KORVELA; uninstalling while it runs fails and removes nothing;
# the silent uninstall leaves the prefix as it was but for that folder of the user's. The
# programs of the zip run where it is unpacked.
#   installer_test.sh SETUP.exe ZIP FOLDER
setup=$(realpath -m "${1:?usage: $0 SETUP.exe ZIP FOLDER}")
zip=$(realpath -m "${2:?}")
[ -e "$setup" ] || { echo "SKIP: no $setup: the Windows build was skipped" >&2; exit 77; }
folder=$(realpath -m "${3:?}")
# The helpers want a program; each start here names its own.
source "$(dirname "$0")/../../e2e/lib.sh" /bin/true
command -v wine >/dev/null || { echo "SKIP: no wine" >&2; exit 77; }

# A fresh prefix whose user's folders are in a home of its own (Wine links Documents to
# ~/Documents): nothing of the machine's own home is touched. No menu entries for the desktop
# (make_prefix.sh says what else it sets).
rm -rf "$folder"
mkdir -p "$folder/home/Documents"
export HOME=$folder/home WINEPREFIX=$folder/prefix WINEDEBUG=-all
bash "$(dirname "$0")/../make_prefix.sh" "$WINEPREFIX"
drive=$WINEPREFIX/drive_c
# What the prefix holds but Windows' own folder and the user's temporary files, and every
# registry line naming the program.
snapshot() {
  (cd "$drive" && find . -path ./windows -prune -o -path './users/*/Temp' -prune -o -print |
    LC_ALL=C sort)
  grep -ih korvela "$WINEPREFIX"/*.reg || true
}
snapshot >"$folder/before"

wine "$setup" /S || fail "the installer ended with status $?"
wineserver -w
programs="$drive/Program Files/KORVELA"
[ "$(ls "$programs" | LC_ALL=C sort | tr '\n' ' ')" = \
  "FONT-NOTICE.txt LICENSE.txt README.md Uninstall.exe kor_help.dat korvela-window.exe korvela.exe " ] ||
  fail "installed: $(ls "$programs")"
mkdir "$folder/zip"
(cd "$folder/zip" && cmake -E tar xf "$zip")
unpacked=$(echo "$folder"/zip/korvela-*-win64)
for f in FONT-NOTICE.txt LICENSE.txt README.md kor_help.dat korvela-window.exe korvela.exe; do
  cmp -s "$programs/$f" "$unpacked/$f" || fail "$f is not the zip's"
done
[ "$(ls "$unpacked" | wc -l)" = 6 ] || fail "the zip holds: $(ls "$unpacked")"

# The Start menu of all users (Wine's user is an administrator): each entry names its program
# and the option (the link's strings are UTF-16).
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/KORVELA"
for entry in "КОРВЕЛА|korvela-window.exe" "КОРВЕЛА в консоли|korvela.exe"; do
  link="$menu/${entry%|*}.lnk"
  [ -f "$link" ] || fail "no Start-menu entry ${entry%|*}"
  texts=$(strings -a "$link"; strings -a -el "$link")
  grep -qx -- --documents <<<"$texts" || fail "${entry%|*}: no --documents"
  grep -qxF "C:\Program Files\KORVELA\\${entry#*|}" <<<"$texts" ||
    fail "${entry%|*} does not start ${entry#*|}"
done
[ -f "$menu/Uninstall.lnk" ] || fail "no Start-menu entry for the uninstaller"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\KORVELA'
wine reg query "$key" | tr -d '\r' | grep -q 'DisplayName.*KORVELA' ||
  fail "not in the list of installed programs"
wine reg query "$key" | tr -d '\r' | grep -q 'UninstallString.*KORVELA\\Uninstall.exe' ||
  fail "no uninstaller in the list of installed programs"

# The installed console program from an empty folder: the help file beside it is read, nothing
# is made here.
mkdir "$work/empty"
# Its Windows path, for the pane's shell.
export KORVELA_INSTALLED='C:\Program Files\KORVELA\korvela.exe'
help_at_hours empty 'wine "$KORVELA_INSTALLED"' 30
help_and_out
[ -z "$(ls -A "$work/empty")" ] || fail "made in the empty folder: $(ls -A "$work/empty")"
# As the Start menu starts it: in Documents\KORVELA, made for it.
start 80 25 xterm-256color "cd $work/empty && wine \"\$KORVELA_INSTALLED\" --documents"
wait_for "Когда прочтете, нажмите любую клавишу !" 30
keys x F10
press_until x "[exit 0]"
[ -d "$HOME/Documents/KORVELA" ] || fail "no Documents\\KORVELA"
[ -z "$(ls -A "$work/empty")" ] || fail "with --documents, made: $(ls -A "$work/empty")"
echo "the user's own" >"$HOME/Documents/KORVELA/kor_prn_.tmp"

# Uninstalling while the program runs from the folder: the uninstaller, run in place (_?=, as
# the installer runs an old one) so that its status is its own, stops with status 2 and removes
# nothing, its entry kept. A batch file passes _?= unquoted, as it must be.
start 80 25 xterm-256color "cd $work/empty && wine \"\$KORVELA_INSTALLED\""
wait_for "Когда прочтете, нажмите любую клавишу !" 30
printf '"%s\\Uninstall.exe" /S _?=%s\r\nexit /b %%errorlevel%%\r\n' \
  'C:\Program Files\KORVELA' 'C:\Program Files\KORVELA' >"$folder/uninstall.bat"
status=0
wine cmd /c 'Z:'"${folder//\//\\}"'\uninstall.bat' >/dev/null || status=$?
[ "$status" = 2 ] || fail "uninstalling while the program runs ended with status $status"
[ "$(ls "$programs" | wc -l)" = 7 ] || fail "removed while the program runs: $(ls "$programs")"
wine reg query "$key" >/dev/null 2>&1 || fail "the uninstall entry went while the program runs"
keys x F10
press_until x "[exit 0]"

wine "$programs/Uninstall.exe" /S || fail "the uninstaller ended with status $?"
# It runs on from a copy of itself in the user's temporary folder, to be deleted at the next
# restart: wait for every program of the prefix, then restart it.
wineserver -w
wineboot -r >/dev/null 2>&1
wineserver -w
[ -z "$(find "$drive"/users/*/Temp -type f)" ] || fail "left in Temp: $(find "$drive"/users/*/Temp)"
snapshot >"$folder/after"
diff "$folder/before" "$folder/after" >&2 || fail "the uninstall left the above"
[ "$(cat "$HOME/Documents/KORVELA/kor_prn_.tmp")" = "the user's own" ] ||
  fail "the uninstall touched the user's folder"

# The zip's programs run where they are unpacked.
for program in korvela korvela-window; do
  version=$(wine "$unpacked/$program.exe" --version | tr -d '\r' | head -1)
  [[ $version == "$program "[0-9]* ]] || fail "$program.exe of the zip: $version"
done
wineserver -w
echo ok
