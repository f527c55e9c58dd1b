#!/usr/bin/env bash
# Builds the web version into build-web/: the libraries first (once; they stay in
# build-web/libs, or in TESS_WEB_LIBS when set), then the page and the WebAssembly runner with
# Debian's emscripten. Needs the desktop build in build/ (its data set and scenario tests).
#   tools/web/build.sh [TARGET...]     (all targets when none is named)
# TESS_WERROR=ON makes warnings errors, as in the desktop build; TESS_NATIVE_BUILD=DIR names
# another desktop build than build/.
set -euo pipefail
cd "$(dirname "$0")/../.."

out=build-web
libs=${TESS_WEB_LIBS:-$PWD/$out/libs}
export NODE_PATH=/usr/share/nodejs
# Debian's emscripten runs its Python tools with the system's python3; a python3 found first on
# the PATH (a version manager's shim, say) can cost a second for every compiler run.
[ -x /usr/bin/python3 ] && export EMSDK_PYTHON=${EMSDK_PYTHON:-/usr/bin/python3}

mkdir -p "$out"
t0=$SECONDS
tools/web/build-libs.sh "$libs"
t1=$SECONDS
emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTESS_WEB_LIBS="$libs" -DTESS_WERROR="${TESS_WERROR:-OFF}" \
  ${TESS_NATIVE_BUILD:+"-DTESS_NATIVE_BUILD=$TESS_NATIVE_BUILD"} \
  -DCMAKE_CROSSCOMPILING_EMULATOR="/usr/bin/node;--no-experimental-fetch" > "$out/configure.log" 2>&1 ||
  { cat "$out/configure.log" >&2; exit 1; }
targets=()
for t in "$@"; do targets+=(--target "$t"); done
nice cmake --build "$out" -j"${TESS_WEB_JOBS:-2}" "${targets[@]}"
echo "web build: libraries $((t1 - t0)) s, build $((SECONDS - t1)) s"
