#!/usr/bin/env bash
# The installed game: `cmake --install` into a staging folder (DESTDIR) puts every file where
# Debian's rules for games want it (the program in games/, its data in share/games/), and the
# staged program, run from another folder, finds its data set from its own folder, answers
# --version and --help, refuses a wrong option, and says in one line why it cannot start
# without a display; so does a copy installed into any other prefix. Then `cpack -G DEB` makes
# the program's package and its data set's, with the right files and the runtime libraries
# (never the -dev packages) as dependencies.
#   package_test.sh BUILD_DIR APP_ID
set -euo pipefail
build=$(cd "$1" && pwd)
app_id=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/tess-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
root=$stage/usr
data=$root/share/games/tessaveril
for f in games/tessaveril share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
         share/man/man6/tessaveril.6.gz share/doc/tessaveril/copyright share/doc/tessaveril/changelog.gz \
         share/games/tessaveril/tessabmp/acoall.gd1 share/games/tessaveril/bmp/t2.sed share/games/tessaveril/bmp/1/1.col \
         share/games/tessaveril/savedata/sys.dat share/games/tessaveril/savedata/start1.dat share/games/tessaveril/savedata/start4.dat; do
  [ -f "$root/$f" ] || fail "$f is not installed"
done
[ "$(find "$root" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort | tr '\n' ' ')" = "games share " ] ||
  fail "installed beside games/ and share/: $(ls "$root")"
# The compressed files are whole and carry no name or time stamp.
for f in share/man/man6/tessaveril.6.gz share/doc/tessaveril/changelog.gz; do
  gzip -t "$root/$f" || fail "$f is not a whole gzip file"
  [ "$(od -An -tu1 -j3 -N5 "$root/$f" | tr -s ' ')" = " 0 0 0 0 0" ] || fail "$f carries a name or a time stamp"
done
zcat "$root/share/man/man6/tessaveril.6.gz" | grep -q '^\.SH EXIT STATUS' || fail "the manual page has no exit statuses"
# The save folder ships with its slots empty, whatever was played in the build tree.
[ "$(ls "$data/savedata")" = "$(printf 'start1.dat\nstart2.dat\nstart3.dat\nstart4.dat\nsys.dat')" ] ||
  fail "the shipped save folder holds $(ls "$data/savedata" | tr '\n' ' ')"
for n in 1 2 3 4; do
  [ "$(head -c1 "$data/savedata/start$n.dat")" = n ] || fail "slot $n does not ship empty"
done
[ ! -e "$data/.generated" ] || fail "the build's stamp file is installed"
# Icons: PNG pictures of their folder's size (width and height from the IHDR chunk).
for s in 48 128 256; do
  icon=$root/share/icons/hicolor/${s}x${s}/apps/tessaveril.png
  [ -f "$icon" ] || fail "no ${s}px icon"
  size=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$size" = "${s}x${s}" ] || fail "the ${s}px icon is $size"
done
grep -qx 'Exec=tessaveril' "$root/share/applications/$app_id.desktop" || fail "the menu entry does not start tessaveril"
grep -qx 'Icon=tessaveril' "$root/share/applications/$app_id.desktop" || fail "the menu entry has no icon"

# The staged program, from another folder, with folders of its own.
elsewhere=$work/elsewhere
mkdir -p "$elsewhere"
cd "$elsewhere"
game=$root/games/tessaveril
export HOME=$work/home XDG_DATA_HOME=$work/xdg-data XDG_CONFIG_HOME=$work/xdg-config
"$game" --version | grep -qx 'tessaveril [0-9.]*' || fail "--version says: $("$game" --version)"
"$game" --help | grep -q -- '--save-dir DIR' || fail "--help does not list the options"
set +e
"$game" --no-such-option >"$work/out" 2>"$work/err"; status=$?
set -e
[ $status -eq 2 ] || fail "a wrong option ends with $status, not 2"
[ "$(head -1 "$work/err")" = "tessaveril: unknown option '--no-such-option'" ] || fail "wrong option: $(head -1 "$work/err")"
grep -q '^Usage:' "$work/err" || fail "a wrong option does not show the usage"

set +e
"$game" --data "$work/nothing" 2>"$work/err"; status=$?
set -e
[ $status -ne 0 ] || fail "a missing data folder is not an error"
grep -q "no data set found (looked in $work/nothing)" "$work/err" || fail "missing data: $(cat "$work/err")"

# Without a display: the data set is found beside the program, the player's folders are made,
# and the one line says why there is no window.
set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR= timeout 60 "$game" 2>"$work/err"; status=$?
set -e
[ $status -ne 0 ] || fail "without a display the program ends with 0"
grep -q '^tessaveril: no window could be opened (.*); the game needs a desktop session, or DISPLAY' "$work/err" ||
  fail "without a display it says: $(cat "$work/err")"
[ -f "$XDG_CONFIG_HOME/tessaveril/tessaveril.conf" ] || fail "no settings file was written"
cmp -s "$XDG_DATA_HOME/tessaveril/savedata/sys.dat" "$data/savedata/sys.dat" ||
  fail "the save folder was not made from the shipped one"
[ -z "$(ls -A "$elsewhere")" ] || fail "the program wrote into its working directory: $(ls -A "$elsewhere")"

# Installed into another prefix (no DESTDIR), the program finds the data set there too.
cmake --install "$build" --prefix "$work/any/prefix" >/dev/null
set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR= timeout 60 "$work/any/prefix/games/tessaveril" 2>"$work/err"
set -e
grep -q '^tessaveril: no window could be opened' "$work/err" || fail "installed into another prefix it says: $(cat "$work/err")"

# The Debian packages: the program (tessaveril, for this architecture) and its data set
# (tessaveril-data, for all), each with the files that belong to it and nothing else.
cd "$build"
cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
made=$(cd "$work/package" && ls -- *.deb | sed 's/_[^_]*_/_V_/' | tr '\n' ' ')
[ "$made" = "tessaveril-data_V_all.deb tessaveril_V_$(dpkg --print-architecture).deb " ] || fail "cpack made $made"
deb=$(ls "$work"/package/tessaveril_*.deb)
data_deb=$(ls "$work"/package/tessaveril-data_*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/files"
dpkg-deb -c "$data_deb" | awk '{print $6}' >"$work/data-files"
for f in ./usr/games/tessaveril ./usr/share/applications/$app_id.desktop ./usr/share/man/man6/tessaveril.6.gz \
         ./usr/share/icons/hicolor/48x48/apps/tessaveril.png ./usr/share/icons/hicolor/256x256/apps/tessaveril.png \
         ./usr/share/metainfo/$app_id.metainfo.xml ./usr/share/doc/tessaveril/copyright; do
  grep -qx -- "$f" "$work/files" || fail "the package lacks $f"
done
for f in ./usr/share/games/tessaveril/tessabmp/acoall.gd1 ./usr/share/games/tessaveril/savedata/sys.dat \
         ./usr/share/doc/tessaveril-data/copyright; do
  grep -qx -- "$f" "$work/data-files" || fail "the data package lacks $f"
done
if grep -q '/games/tessaveril/' "$work/files"; then fail "the program's package holds the data set"; fi
if grep -q '^\./usr/games/\|/applications/' "$work/data-files"; then fail "the data package holds the program's files"; fi
if cat "$work/files" "$work/data-files" | grep -q 'tessaveril-sim\|savedata/file'; then
  fail "the packages hold files they should not"
fi
depends=$(dpkg-deb -f "$deb" Depends)
for p in "tessaveril-data (= $(dpkg-deb -f "$deb" Version))" libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 \
         libsdl2-ttf-2.0-0 libpng16-16 fonts-dejavu-core; do
  [[ ", $depends," == *", $p "* || ", $depends," == *", $p,"* ]] || fail "the package does not depend on $p: $depends"
done
if [[ "$depends" == *-dev* ]]; then fail "the package depends on a -dev package: $depends"; fi
echo "install and packages: ok"
