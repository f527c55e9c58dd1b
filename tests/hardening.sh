#!/usr/bin/env bash
# The hardening stages of the test suite, run by `./setup test` in CI (or with TESS_HARDEN=1):
#   1. build-asan: the whole suite under AddressSanitizer and UndefinedBehaviorSanitizer
#      (float-cast-overflow included, no recovery), with the short soak and the save
#      crash-safety tests among it;
#   2. build-tsan: the window program, where the game runs on a thread of its own beside the
#      thread that shows its frames, with its end-to-end tests and the test of the hand-over
#      between the two threads under ThreadSanitizer (the headless programs have one thread);
#   3. build-fuzz: clang with libFuzzer; each fuzz target runs on its seed corpus, the script
#      parser for TESS_FUZZ_SECONDS (30), the readers and the play-on targets for a quarter
#      of it each.
# Prints the time each stage takes.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
[ "$jobs" -gt 2 ] && jobs=2
seconds=${TESS_FUZZ_SECONDS:-30}

stage() {
  local name=$1
  shift
  local start=$SECONDS
  echo "== $name"
  "$@"
  echo "== $name: $((SECONDS - start)) s"
}

stage "sanitizer build" bash -c "
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTESS_SANITIZE=ON -DTESS_WERROR=ON -DTESS_BENCH=OFF >/dev/null
  cmake --build build-asan -j$jobs"
stage "sanitizer tests" ctest --test-dir build-asan --output-on-failure -j"$jobs"

stage "thread sanitizer build" bash -c "
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTESS_SANITIZE_THREAD=ON -DTESS_WERROR=ON -DTESS_BENCH=OFF >/dev/null
  cmake --build build-tsan -j$jobs --target tessaveril tessaveril-sim tessaveril-e2e tessaveril-window-unit data"
# A report of a race makes the program's exit status 66, which the tests see. Two of the tests
# that play from the title screen are left to the other builds: the picture of the title they
# compare against is drawn first by the instrumented headless runner, 400 frames, which on a busy
# machine takes longer than the tests' start-up limit.
# The stage is there for races, not timing: the test of the window's pacing is left out too.
stage "thread sanitizer tests" env TSAN_OPTIONS="${TSAN_OPTIONS:-}" \
  ctest --test-dir build-tsan --output-on-failure -L 'e2e|window' \
  -E 'WindowTest\.(KeysStartNewGameInSlotOneAndWalkAndTerminateSavesIt|WindowToggleChangesTheSizeAndPlayGoesOn)|Replay\.FramesAreShown'

stage "fuzz build" bash -c "
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTESS_FUZZ=ON -DTESS_SANITIZE=ON -DTESS_WERROR=ON -DTESS_TESTS=OFF -DTESS_BENCH=OFF \
    -DTESS_FUZZ_SECONDS=$seconds >/dev/null
  cmake --build build-fuzz -j$jobs"
stage "fuzzing" ctest --test-dir build-fuzz --output-on-failure
