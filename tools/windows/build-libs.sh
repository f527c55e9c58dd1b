#!/usr/bin/env bash
# Builds the libraries under the Windows build (zlib, libpng, libjpeg-turbo, libogg, libvorbis,
# freetype, harfbuzz, SDL2, SDL2_image, SDL2_ttf, SDL2_mixer) from Debian's own sources with
# Debian's mingw-w64 cross compilers, as static libraries in one prefix:
#   tools/windows/build-libs.sh PREFIX
# The sources come through a private apt configuration under PREFIX (the machine's apt setup is
# never changed), fetched by package name: whatever version the archive holds is the one built,
# and PREFIX/versions.txt records it. Each library leaves a stamp in PREFIX/stamps; a library
# whose stamp is there is not built again, and PREFIX/READY marks the whole set complete.
# The recipes are the web build's too (tools/lib-recipes.sh), each source's mends beside them;
# what Windows needs of its own is said here.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD

. tools/lib-recipes.sh
open_prefix "${1:?usage: tools/windows/build-libs.sh PREFIX}"

jobs=${TESS_WINDOWS_JOBS:-2}
host=x86_64-w64-mingw32
cc=$host-gcc-posix
cxx=$host-g++-posix
ar=$host-gcc-ar-posix
flags="-O2"
log_name=windows-libs
cmake_cmd=(cmake -DCMAKE_TOOLCHAIN_FILE="$root/cmake/windows-toolchain.cmake")
cmake_opts=()
harfbuzz_opts=()

# SDL2 through its own CMake build, trimmed of what the game does not use (OpenGL ES, Vulkan,
# sensors, power, haptics, its test programs); the game has its own entry point, so SDL2main
# is not used.
build_sdl2() {
  fetch libsdl2
  cmake_lib sdl2 "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
    -DSDL_OPENGLES=OFF -DSDL_VULKAN=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_HAPTIC=OFF \
    -DSDL_LOCALE=OFF -DSDL_MISC=OFF
}

build_all "the Windows libraries"
