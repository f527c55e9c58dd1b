#!/usr/bin/env bash
# The long soak, run by hand on the sanitizer build (build-asan, made by tests/hardening.sh or
# ./setup test): ten million frames of random play with drawing switched off, then a million
# frames drawn in full. Prints each part's tally; exit status 1 on any finding.
#   tests/soak/long_soak.sh [BUILD_DIR] [FRAMES] [DRAWN_FRAMES]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-asan}
frames=${2:-10000000}
drawn=${3:-1000000}
soak=$build/tests/soak/tessaveril-soak
[ -x "$soak" ] || { echo "no $soak: build $build first" >&2; exit 2; }

run() {
  local start=$SECONDS
  "$soak" --sim "$build/tessaveril-sim" --data "$build/data" --require-all "$@" | grep -v '^run '
  echo "($((SECONDS - start)) s)"
}
echo "== $frames frames, drawing off"
run --frames "$frames" --run-frames 200000 --seed 1 --null-draw
echo "== $drawn frames, drawn"
run --frames "$drawn" --run-frames 50000 --seed 2
