#!/usr/bin/env bash
# The desktop's menu entry and the software centres' metainfo file pass their validators
# (desktop-file-validate; appstreamcli validate, offline, where a warning fails too, on the file
# and on an installed copy, where the menu entry it names must be found), and the newest release
# in the metainfo file and in the package's changelog is the program's version.
# Skipped (status 77) only where a validator is not installed.
#   metadata_test.sh desktop|appstream SOURCE_DIR BUILD_DIR APP_ID VERSION
set -euo pipefail
what=$1 source=$2 build=$3 app_id=$4 version=$5
fail() { echo "FAIL: $*" >&2; exit 1; }
skip_without() {
  command -v "$1" >/dev/null || { echo "SKIP: $1 is not installed (apt-get install $2)"; exit 77; }
}

case "$what" in
desktop)
  skip_without desktop-file-validate desktop-file-utils
  out=$(desktop-file-validate "$source/dist/tessaveril.desktop" 2>&1) || fail "desktop-file-validate: $out"
  [ -z "$out" ] || fail "desktop-file-validate: $out"
  ;;
appstream)
  skip_without appstreamcli appstream
  metainfo=$build/package/$app_id.metainfo.xml
  appstreamcli validate --no-net --pedantic --explain "$metainfo" || fail "appstreamcli validate failed"
  # Installed, it names the menu entry installed beside it.
  work=$(mktemp -d "${TMPDIR:-/tmp}/tess-appstream-XXXXXX")
  trap 'rm -rf "$work"' EXIT
  DESTDIR=$work cmake --install "$build" --prefix /usr >/dev/null
  appstreamcli validate-tree --no-net --pedantic --explain "$work" || fail "appstreamcli validate-tree failed"
  release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)
  [ "$release" = "$version" ] || fail "the metainfo file's newest release is $release, the program is $version"
  entry=$(head -1 "$source/dist/changelog")
  [[ "$entry" == "tessaveril ($version) "* ]] || fail "the changelog's newest entry is '$entry', the program is $version"
  ;;
*) fail "usage: metadata_test.sh desktop|appstream SOURCE_DIR BUILD_DIR APP_ID VERSION" ;;
esac
echo "$what metadata: ok"
