#!/usr/bin/env bash
# The Debian packages that `cpack -G DEB` makes (the program's and its data set's) pass lintian
# with no error and no warning.
# The informational and pedantic tags are shown too, for whoever reads the log; they do not fail
# the test. Skipped (status 77) only where lintian is not installed.
#   lintian_test.sh BUILD_DIR
set -euo pipefail
if ! command -v lintian >/dev/null; then
  echo "SKIP: lintian is not installed (apt-get install lintian)"
  exit 77
fi
build=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tess-lintian-XXXXXX")
trap 'rm -rf "$work"' EXIT

cd "$build"
cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; echo "FAIL: cpack failed" >&2; exit 1; }
debs=("$work"/tessaveril*.deb)
[ ${#debs[@]} -eq 2 ] || { echo "FAIL: cpack made ${debs[*]}" >&2; exit 1; }
lintian --version
# Lintian's own checks as Debian runs them (its profile is the system's, debian), all tags shown.
set +e
lintian --fail-on error,warning --display-info --pedantic --tag-display-limit 0 "${debs[@]}"
status=$?
set -e
[ $status -eq 0 ] || { echo "FAIL: lintian reports errors or warnings" >&2; exit 1; }
echo "lintian: no error and no warning"
