#!/bin/sh
# The test run's wine prefix, made anew at its start: unpacked from the packed copy kept beside
# it (half a second), or, the first time, made by wineboot (several seconds) and packed. Its
# server then stays up for the run (and a minute after its last program), so that the tests'
# programs share it rather than each starting one.
#   wine_prefix.sh PREFIX
set -eu
prefix=$1
packed=$prefix.tar
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
[ -d "$prefix" ] && wineserver -k 2>/dev/null || true
rm -rf "$prefix"
mkdir -p "$prefix"
if [ -f "$packed" ]; then
  tar -xf "$packed" -C "$prefix"
else
  wineboot -i > /dev/null 2>&1
  wineserver -w
  # The user's Desktop, Documents, Pictures... lead to the real home folder: made folders of
  # the prefix's own, so that nothing a test does lands there.
  find "$prefix/drive_c/users" -mindepth 2 -maxdepth 2 -type l | while read -r link; do
    rm "$link" && mkdir "$link"
  done
  tar -cf "$packed.part" -C "$prefix" . && mv "$packed.part" "$packed"
fi
wineserver -p60 < /dev/null > /dev/null 2>&1
echo "wine prefix $prefix ready ($(wine --version))"
