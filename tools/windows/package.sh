#!/usr/bin/env bash
# The two downloads of the Windows build, made from one staged folder:
#   OUT/tessaveril-VERSION-windows-x64.zip  the portable game: unpacked anywhere, it plays
#   OUT/tessaveril-VERSION-setup.exe        the installer (dist/windows/tessaveril.nsi)
#   tools/windows/package.sh OUT VERSION PROGRAM RUNNER BUILD LIBS
# PROGRAM and RUNNER are tessaveril.exe and tessaveril-sim.exe; BUILD is the build folder whose
# data/ and dist/ (the shipped save folder, the icon) are packed; the font the programs draw
# their text in goes in fonts/ beside them (Windows has none of its own); LIBS is the prefix of the
# libraries built into the programs, whose versions.txt names the Debian source package of each.
# Each library's licence is the copyright file Debian ships with the library built from the
# same source (installed here for the desktop build): the library's licence and those of the
# code it holds from elsewhere.
# The staged files get one time, the changelog's latest (or SOURCE_DATE_EPOCH), and a fixed
# order and modes, so that the same inputs give the same zip and installer, byte for byte.
set -euo pipefail
[ $# -eq 6 ] || { echo "usage: $0 OUT VERSION PROGRAM RUNNER BUILD LIBS" >&2; exit 2; }
source=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$1"
out=$(realpath "$1") version=$2 program=$(realpath "$3") runner=$(realpath "$4")
build=$(realpath "$5") libs=$(realpath "$6")
name=tessaveril-$version
zip=$out/$name-windows-x64.zip
installer=$out/$name-setup.exe
stage=$out/package/$name
epoch=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l "$source/dist/changelog" -S Timestamp)}
strip=${STRIP:-x86_64-w64-mingw32-strip}
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
# The stripped programs' header carries this time, not the time of the packing.
export SOURCE_DATE_EPOCH=$epoch

# Text as Windows editors expect it: CRLF line ends.
crlf() { sed 's/\r$//; s/$/\r/'; }

rm -rf "$stage"
mkdir -p "$stage/licences" "$stage/fonts"
cp "$program" "$runner" "$stage/"
"$strip" "$stage/$(basename "$program")" "$stage/$(basename "$runner")"
# The data set without the build's save folder (it may hold games played there): the save
# folder as it ships.
cp -r "$build/data" "$stage/data"
rm -rf "$stage/data/savedata" "$stage/data/.generated"
cp -r "$build/dist/savedata" "$stage/data/savedata"
cp "$font" "$stage/fonts/"
sed "s/@VERSION@/$version/g" "$source/dist/windows/README.txt.in" | crlf >"$stage/README.txt"
crlf <"$source/LICENSE" >"$stage/licences/Tessaveril.txt"
crlf </usr/share/common-licenses/CC0-1.0 >"$stage/licences/CC0-1.0.txt"
# The cross compiler's C runtime, thread library and C++ library are linked into the programs
# too.
crlf </usr/share/doc/mingw-w64-common/copyright >"$stage/licences/mingw-w64.txt"
crlf </usr/share/doc/gcc-mingw-w64-base/copyright >"$stage/licences/gcc-runtime.txt"
crlf </usr/share/doc/fonts-dejavu-core/copyright >"$stage/licences/fonts-dejavu.txt"
[ -s "$libs/versions.txt" ] || { echo "package.sh: no $libs/versions.txt" >&2; exit 1; }
installed=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package} ${source:Package}\n' | awk '$1 == "ii" {print $2, $3}')
while read -r lib lib_version; do
  copyright=""
  for pkg in $(awk -v s="$lib" '$2 == s {print $1}' <<<"$installed"); do
    pkg=${pkg%%:*}
    [ -f "/usr/share/doc/$pkg/copyright" ] && { copyright=/usr/share/doc/$pkg/copyright; break; }
  done
  [ -n "$copyright" ] || { echo "package.sh: no installed package of $lib ships its copyright file" >&2; exit 1; }
  { echo "Built into the programs from Debian's source package $lib $lib_version; its copyright"
    echo "and licence as Debian states them:"
    echo
    cat "$copyright"; } | crlf >"$stage/licences/$lib.txt"
done <"$libs/versions.txt"

find "$stage" -type d -exec chmod 755 {} +
find "$stage" -type f -exec chmod 644 {} +
chmod 755 "$stage"/*.exe
find "$stage" -exec touch -h -d "@$epoch" {} +

rm -f "$zip"
(cd "$out/package" && find "$name" -type f | LC_ALL=C sort | TZ=UTC zip -X -9 -q -@ "$zip")

makensis -V2 -DVERSION="$version" -DFILES="$stage" -DICON="$build/dist/windows/tessaveril.ico" \
  -DPICTURE="$build/dist/windows/installer.bmp" -DOUTFILE="$installer" "$source/dist/windows/tessaveril.nsi"
echo "windows downloads: $zip ($(du -k "$zip" | cut -f1) KiB), $installer ($(du -k "$installer" | cut -f1) KiB)"
