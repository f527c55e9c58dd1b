#!/usr/bin/env bash
# Builds the Windows version into build-windows/: the libraries first (once; they stay in
# build-windows/libs, or in TESS_WINDOWS_LIBS when set), then tessaveril.exe and
# tessaveril-sim.exe with Debian's mingw-w64 cross compilers. Needs the desktop build in build/
# (its data set, the programs' icon and the scenario tests).
#   tools/windows/build.sh [TARGET...]     (all targets when none is named)
# TESS_WERROR=ON makes warnings errors, as in the desktop build. -O2 as there (GCC 12's -O3 warns
# falsely of overlapping copies inside std::string).
set -euo pipefail
cd "$(dirname "$0")/../.."

out=build-windows
libs=${TESS_WINDOWS_LIBS:-$PWD/$out/libs}

mkdir -p "$out"
t0=$SECONDS
tools/windows/build-libs.sh "$libs"
t1=$SECONDS
cmake -S . -B "$out" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/windows-toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DTESS_WINDOWS_LIBS="$libs" -DTESS_WERROR="${TESS_WERROR:-OFF}" \
  -DTESS_TESTS=OFF -DTESS_BENCH=OFF > "$out/configure.log" 2>&1 ||
  { cat "$out/configure.log" >&2; exit 1; }
targets=()
for t in "$@"; do targets+=(--target "$t"); done
nice cmake --build "$out" -j"${TESS_WINDOWS_JOBS:-2}" "${targets[@]}"
echo "windows build: libraries $((t1 - t0)) s, build $((SECONDS - t1)) s"
