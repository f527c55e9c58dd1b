#!/usr/bin/env bash
# The hardening stages of the test suite, run by `./setup test` in CI (or with TESS_HARDEN=1):
#   1. build-asan: one clang build with AddressSanitizer and UndefinedBehaviorSanitizer
#      (float-cast-overflow included, no recovery) and libFuzzer's coverage, which serves both
#      the suite and the fuzz targets;
#   2. the suite on it, less what the sanitizers add nothing to (see below);
#   3. each fuzz target on its seed corpus, the script parser for TESS_FUZZ_SECONDS (30), the
#      readers and the play-on targets for a quarter of it each;
#   4. build-tsan: the window program, where the game runs on a thread of its own beside the
#      thread that shows its frames, with its end-to-end tests and the test of the hand-over
#      between the two threads under ThreadSanitizer (the headless programs have one thread).
# The data set is the same bytes in every build: where build/ has generated it, the other
# builds copy it rather than build the generator and run it again.
# Prints the time each stage takes; a failing stage stops the script with its output.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
[ "$jobs" -gt 2 ] && jobs=2
seconds=${TESS_FUZZ_SECONDS:-30}
data_from=""
[ -e build/data/.generated ] && [ -e build/dist/.generated ] && data_from=$PWD/build

. tools/stage.sh

stage "sanitizer build" bash -c "
  CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTESS_SANITIZE=ON -DTESS_FUZZ=ON -DTESS_WERROR=ON -DTESS_BENCH=OFF \
    -DTESS_FUZZ_SECONDS=$seconds -DTESS_DATA_FROM='$data_from' >/dev/null
  cmake --build build-asan -j$jobs"
# Left to the other builds, where they run as they are:
# - the end-to-end tests of quitting, replays and the controller, which time the window's two
#   threads (the thread sanitizer stage runs them) rather than read anything; the window's
#   start, settings, screenshots and sound mix stay here;
# - the kill at every step of a save: the program runs the normal save up to the kill, which
#   the other save tests run here; the failing calls at every step, which take the error
#   paths, stay;
# - the installed package, built from a sanitizer build that is never shipped.
stage "sanitizer tests" ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE 'fuzz|install' \
  -E '^e2e\.(QuitTest|Replay|ControllerTest)\.|^SaveCrashTest\.KilledAtEveryPointOfASave$'
stage "fuzzing" ctest --test-dir build-asan --output-on-failure -j"$jobs" -L fuzz

stage "thread sanitizer build" bash -c "
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTESS_SANITIZE_THREAD=ON -DTESS_WERROR=ON -DTESS_BENCH=OFF -DTESS_DATA_FROM='$data_from' >/dev/null
  cmake --build build-tsan -j$jobs --target tessaveril tessaveril-sim tessaveril-e2e tessaveril-window-unit data dist"
# A report of a race makes the program's exit status 66, which the tests see. Two of the tests
# that play from the title screen are left to the other builds: the picture of the title they
# compare against is drawn first by the instrumented headless runner, 400 frames, which on a busy
# machine takes longer than the tests' start-up limit.
# The stage is there for races, not timing: the test of the window's pacing is left out too.
stage "thread sanitizer tests" env TSAN_OPTIONS="${TSAN_OPTIONS:-}" \
  ctest --test-dir build-tsan --output-on-failure -L 'e2e|window' \
  -E 'WindowTest\.(KeysStartNewGameInSlotOneAndWalkAndTerminateSavesIt|WindowToggleChangesTheSizeAndPlayGoesOn)|Replay\.FramesAreShown'
