#!/usr/bin/env bash
# The installer, as a scripted install runs it: silently (/S), for the current user, it puts the
# game, its data set, the Start menu entry and the entry of the list of installed programs in
# place; the installed game plays a recorded session in its window (Xvfb, no sound device) to
# the native runner's picture and saves the slot into %APPDATA%; the entry's silent uninstall
# removes the program, its data set, its shortcut and its entry and leaves the saves, the
# settings and the journal. Then the
# same for every user of the computer (/AllUsers): Program Files, the common Start menu, HKLM.
#   installer_test.sh WINDOWS_BUILD VERSION NATIVE_BUILD
# A prefix of its own, new: what an install leaves is judged once `wineserver -w` says every
# program of the prefix has ended, which in the shared one would wait on the other tests too.
own_prefix=1
. "$(dirname "$0")/downloads_common.sh"

[ -f "$installer" ] || fail "no $installer"
# As on a Windows computer, the programs see nothing of this machine's own files (wine's drive
# Z: is its root folder): the installer, the script and the replay's folder lie on drive C:.
rm -f "$WINEPREFIX/dosdevices/z:"
# The prefix's folders as paths here, read once: %NAME% as its programs see it.
folder() {
  local windows unix
  windows=$(wine cmd /c echo "%$1%" 2>"$work/folder.err" | tr -d '\r')
  unix=$(winepath -u "$windows" 2>>"$work/folder.err" | tr -d '\r')
  [ -n "$windows" ] && [ "$windows" != "%$1%" ] && [ -n "$unix" ] ||
    fail "%$1% cannot be read (\"$windows\"): $(cat "$work/folder.err")"
  printf '%s' "$unix"
}
appdata=$(folder APPDATA)
localappdata=$(folder LOCALAPPDATA)
profile=$(folder USERPROFILE)
program_files=$(folder ProgramW6432)
program_data=$(folder ProgramData)
on_c=$WINEPREFIX/drive_c/tess-test
mkdir -p "$on_c/replay"
cp "$installer" "$script" "$on_c/"
installer=$on_c/$(basename "$installer")
# A 64-bit program (a 32-bit installer would install nothing here), asking for no more rights
# than the player's.
[ "$(od -An -tx1 -j"$(($(od -An -tu4 -j60 -N4 "$installer")))" -N6 "$installer" | tr -d ' \n')" = 504500006486 ] ||
  fail "the installer is not a 64-bit Windows program"
grep -qa 'requestedExecutionLevel level="asInvoker"' "$installer" || fail "the installer asks for administrator rights"
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessaveril'
# One value of the uninstall entry, or nothing when the entry or the value is not there.
entry() { wine reg query "$1\\$key" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p" | sed "s/ *$//"; }
# The installer does its work in its own process: when it ends, all is in place.
install() {
  timeout 300 wine "$installer" /S "$@" || fail "the installer ended with $?"
}
# Runs the entry's QuietUninstallString as Windows does; the uninstaller starts a copy of
# itself and ends at once, so only what it leaves is judged.
uninstall() {
  local quiet exe
  quiet=$(entry "$1" QuietUninstallString)
  [ -n "$quiet" ] || fail "no QuietUninstallString in $1"
  exe=$(printf '%s' "$quiet" | sed -n 's/^"\([^"]*\)".*/\1/p')
  read -r -a args <<<"$(printf '%s' "$quiet" | sed 's/^"[^"]*" *//')"
  timeout 300 wine "$exe" "${args[@]}" || true
  wineserver -w
}
# The installed files: the game, the data set as the build made it (the save folder as it
# ships), the font, the README, the licences and the uninstaller; not the runner.
check_installed() {
  local dir=$1
  [ "$(cd "$dir" && ls | tr '\n' ' ')" = "README.txt data fonts licences tessaveril.exe uninstall.exe " ] ||
    fail "$dir holds $(cd "$dir" && ls | tr '\n' ' ')"
  diff -r "$expected" "$dir/data" >"$work/diff" || fail "the installed data set differs: $(head -5 "$work/diff")"
}
expected=$work/expected
cp -r "$native_build/data" "$expected"
rm -rf "$expected/savedata" "$expected/.generated"
cp -r "$native_build/dist/savedata" "$expected/savedata"

# A display for the whole test, as a desktop has: wine's desktop process, started by the first
# program, keeps the display it was started with.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=:$(cat "$work/display")

# ---- For the current user ----
install
dir=$localappdata/Programs/Tessaveril
check_installed "$dir"
[ -f "$appdata/Microsoft/Windows/Start Menu/Programs/Tessaveril.lnk" ] || fail "no Start menu entry"
[ ! -e "$profile/Desktop/Tessaveril.lnk" ] || fail "a desktop shortcut was made unasked"
where=$(winepath -w "$dir" 2>/dev/null | tr -d '\r')
[ "$(entry HKCU DisplayName)" = Tessaveril ] || fail "the entry's name: $(entry HKCU DisplayName)"
[ "$(entry HKCU DisplayVersion)" = "$version" ] || fail "the entry's version: $(entry HKCU DisplayVersion)"
[ "$(entry HKCU Publisher)" = "Tessaveril developers" ] || fail "the entry's publisher: $(entry HKCU Publisher)"
[ "$(entry HKCU InstallLocation)" = "$where" ] || fail "the entry's folder: $(entry HKCU InstallLocation)"
[ "$(entry HKCU DisplayIcon)" = "$where\\tessaveril.exe,0" ] || fail "the entry's icon: $(entry HKCU DisplayIcon)"
[ "$(entry HKCU UninstallString)" = "\"$where\\uninstall.exe\" /CurrentUser" ] ||
  fail "the entry's uninstaller: $(entry HKCU UninstallString)"
for v in NoModify NoRepair; do
  [ "$(entry HKCU $v)" = 0x1 ] || fail "the entry's $v: $(entry HKCU $v)"
done
size=$(entry HKCU EstimatedSize)
[ $((size)) -ge $(($(du -sk "$dir" | cut -f1) / 2)) ] || fail "the entry's size: $size KiB"
[ -z "$(entry HKLM DisplayName)" ] || fail "an install for the current user made an entry for all users"

# The installed game plays a recorded session in its window and saves into the player's folder.
(cd "$on_c/replay" && SDL_AUDIODRIVER=dummy timeout 300 \
  wine "$dir/tessaveril.exe" --replay 'C:\tess-test\script.txt' >"$work/out.txt" 2>&1) ||
  fail "the installed game ended with $?: $(tail -5 "$work/out.txt")"
for f in gallery.png play.png; do
  cmp -s "$reference/$f" "$on_c/replay/$f" || fail "the installed game's $f is not the runner's"
done
saves=$appdata/Tessaveril/savedata
for f in file1.dat start1.dat; do
  cmp -s "$reference/savedata/$f" "$saves/$f" || fail "the installed game saved another $f into $saves"
done
# What the game keeps of the player's: the saves and settings, and beside the install folder
# the folder of the sessions' journals (a replay keeps none: one stands for it).
[ -f "$appdata/Tessaveril/tessaveril.conf" ] || fail "the game wrote no settings file"
cp -r "$appdata/Tessaveril" "$work/roaming"
journals=$localappdata/Tessaveril
mkdir -p "$journals" && echo journal >"$journals/session.journal"
cp -r "$journals" "$work/local"

uninstall HKCU
[ ! -e "$dir" ] || fail "the uninstall left $(cd "$dir" && find . | head -5 | tr '\n' ' ')"
[ ! -e "$appdata/Microsoft/Windows/Start Menu/Programs/Tessaveril.lnk" ] || fail "the uninstall left the Start menu entry"
[ -z "$(entry HKCU DisplayName)" ] || fail "the uninstall left the entry"
diff -r "$work/roaming" "$appdata/Tessaveril" >/dev/null || fail "the uninstall touched the saves or settings"
diff -r "$work/local" "$journals" >/dev/null || fail "the uninstall touched the journals"

# ---- For every user ----
install /AllUsers
dir=$program_files/Tessaveril
check_installed "$dir"
[ -f "$program_data/Microsoft/Windows/Start Menu/Programs/Tessaveril.lnk" ] ||
  fail "no Start menu entry for all users"
[ "$(entry HKLM InstallLocation)" = "$(winepath -w "$dir" 2>/dev/null | tr -d '\r')" ] ||
  fail "the entry for all users: $(entry HKLM InstallLocation)"
[ -z "$(entry HKCU DisplayName)" ] || fail "an install for all users made an entry for the current user"
uninstall HKLM
[ ! -e "$dir" ] || fail "the uninstall for all users left $dir"
[ ! -e "$program_data/Microsoft/Windows/Start Menu/Programs/Tessaveril.lnk" ] ||
  fail "the uninstall for all users left the Start menu entry"
[ -z "$(entry HKLM DisplayName)" ] || fail "the uninstall for all users left the entry"
echo "installer: ok"
