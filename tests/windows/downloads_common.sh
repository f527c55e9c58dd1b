# What the tests of the Windows downloads share (sourced): the arguments, a work folder, the
# wine prefix and the reference run of the native runner.
#   TEST.sh WINDOWS_BUILD VERSION NATIVE_BUILD
# WINEPREFIX, when set, is the run's shared prefix; without it, or with own_prefix=1 set before
# sourcing, the test makes one of its own.
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
[ $# -eq 3 ] || fail "usage: $0 WINDOWS_BUILD VERSION NATIVE_BUILD"
windows_build=$(cd "$1" && pwd)
version=$2
native_build=$(cd "$3" && pwd)
zip=$windows_build/tessaveril-$version-windows-x64.zip
installer=$windows_build/tessaveril-$version-setup.exe
work=$(mktemp -d "${TMPDIR:-/tmp}/tess-windows-XXXXXX")
xvfb=""
own_server=0
cleanup() {
  # A prefix of the test's own goes with it, its programs and server first (the server would
  # write into it as it ends, and its desktop would lose the display).
  [ "$own_server" = 0 ] || wineserver -k 2>/dev/null || true
  [ "$own_server" = 0 ] || wineserver -w 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Wine quietly, with no menu files written into the real home folder.
export WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
if [ -z "${WINEPREFIX:-}" ] || [ "${own_prefix:-0}" = 1 ]; then
  export WINEPREFIX=$work/prefix
  own_server=1
  wineboot -i >/dev/null 2>&1 || fail "wineboot could not make a prefix"
  wineserver -w
  # The user's Desktop, Pictures... lead to the real home folder: folders of the prefix's own.
  find "$WINEPREFIX/drive_c/users" -mindepth 2 -maxdepth 2 -type l | while read -r link; do
    rm "$link" && mkdir "$link"
  done
fi
[ -f "$WINEPREFIX/system.reg" ] || fail "$WINEPREFIX is not a wine prefix"

# The script the tests play: the gallery (its heading is the one text drawn from a font file),
# then a new game in the first slot, a few steps, a picture and the state; when the script runs
# out the game quits and saves the slot.
script=$work/script.txt
cat >"$script" <<'EOF'
wait title
1 x
1 -
1 down
1 -
1 x
1 -
20 -
shot gallery.png
1 z
1 -
1 up
1 -
1 x
1 -
1 x
1 -
1 x
wait play
90 right
40 right x
30 -
shot play.png
dump
EOF
# The native runner's run of it from the shipped saves: the dump, the shot and the slot's files
# that every Windows run must give byte for byte.
reference=$work/reference
mkdir -p "$reference"
cp -r "$native_build/data/." "$reference/"
rm -rf "$reference/savedata"
cp -r "$native_build/dist/savedata" "$reference/savedata"
(cd "$reference" && "$native_build/tessaveril-sim" "$script" >dump.txt) || fail "the native runner failed on the script"
for f in gallery.png play.png savedata/file1.dat savedata/start1.dat; do
  [ -f "$reference/$f" ] || fail "the native run wrote no $f"
done
