#!/usr/bin/env bash
# The portable zip: one folder holding the two programs, the data set as the native build made
# it with the save folder as it ships, the README in Windows line ends and the licences;
# unpacked into a new folder, its runner plays a script to the native runner's very dump,
# picture and save files.
#   zip_test.sh WINDOWS_BUILD VERSION NATIVE_BUILD
. "$(dirname "$0")/downloads_common.sh"

[ -f "$zip" ] || fail "no $zip"
top=tessaveril-$version
unzip -q "$zip" -d "$work/unpacked" || fail "the zip does not unpack"
[ "$(ls "$work/unpacked")" = "$top" ] || fail "the zip's top level holds $(ls "$work/unpacked" | tr '\n' ' ')"
game=$work/unpacked/$top

# Its files: exactly these, beside the data set and the licences.
[ "$(cd "$game" && find . -maxdepth 1 -mindepth 1 | LC_ALL=C sort | tr '\n' ' ')" = \
  "./README.txt ./data ./fonts ./licences ./tessaveril-sim.exe ./tessaveril.exe " ] ||
  fail "the folder holds $(cd "$game" && ls | tr '\n' ' ')"
expected=$work/expected
cp -r "$native_build/data" "$expected"
rm -rf "$expected/savedata" "$expected/.generated"
cp -r "$native_build/dist/savedata" "$expected/savedata"
diff -r "$expected" "$game/data" >"$work/diff" || fail "the zip's data set differs from the build's: $(head -5 "$work/diff")"
cmp -s /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$game/fonts/DejaVuSans.ttf" || fail "the zip has not the font"
for exe in tessaveril.exe tessaveril-sim.exe; do
  [ "$(head -c2 "$game/$exe")" = MZ ] || fail "$exe is not a Windows program"
done

# The README: Windows line ends throughout, the version, where a player's files are.
readme=$game/README.txt
[ "$(grep -c $'\r$' "$readme")" = "$(wc -l <"$readme")" ] || fail "README.txt has lines without CRLF"
head -1 "$readme" | grep -q "Tessaveril $version for Windows" || fail "README.txt does not name the version"
for where in '%APPDATA%\Tessaveril\savedata' '%LOCALAPPDATA%\Tessaveril' 'Pictures'; do
  grep -qF "$where" "$readme" || fail "README.txt does not say where $where is"
done

# The licences: the game's (MIT and CC0), the compiler's runtime's, the font's and one for each library of
# the build's (TESS_WINDOWS_LIBS/versions.txt), each naming the source it was built from.
for f in Tessaveril.txt CC0-1.0.txt mingw-w64.txt gcc-runtime.txt fonts-dejavu.txt; do
  [ -s "$game/licences/$f" ] || fail "no licences/$f"
done
grep -q 'MIT License' "$game/licences/Tessaveril.txt" || fail "Tessaveril.txt is not the MIT licence"
grep -q 'CC0 1.0 Universal' "$game/licences/CC0-1.0.txt" || fail "CC0-1.0.txt is not the CC0 text"
libs=${TESS_WINDOWS_LIBS:?names the prefix of the Windows libraries}
while read -r lib lib_version; do
  grep -qF "source package $lib $lib_version;" "$game/licences/$lib.txt" 2>/dev/null ||
    fail "no licence of $lib $lib_version in the zip"
done <"$libs/versions.txt"
[ "$(ls "$game/licences" | wc -l)" -eq $((5 + $(wc -l <"$libs/versions.txt"))) ] ||
  fail "the licences folder holds $(ls "$game/licences" | tr '\n' ' ')"

# Its runner, from the unpacked folder, plays the script to the native runner's results.
(cd "$game/data" && timeout 300 wine ../tessaveril-sim.exe "$(winepath -w "$script" 2>/dev/null)" \
  >"$work/dump.txt" 2>"$work/err.txt") || fail "the zip's runner failed: $(tail -5 "$work/err.txt")"
tr -d '\r' <"$work/dump.txt" | cmp -s - "$reference/dump.txt" || fail "the zip's runner dumps another state"
for f in gallery.png play.png savedata/file1.dat savedata/start1.dat; do
  cmp -s "$reference/$f" "$game/data/$f" || fail "the zip's runner wrote another $f"
done
echo "zip: ok"
