#!/usr/bin/env bash
# Builds the libraries under the web version (zlib, libpng, libjpeg-turbo, libogg, libvorbis,
# freetype, harfbuzz, SDL2, SDL2_image, SDL2_ttf, SDL2_mixer) from Debian's own sources with
# Debian's emscripten, into one prefix:
#   tools/web/build-libs.sh PREFIX
# The sources come through a private apt configuration under PREFIX (the machine's apt setup is
# never changed), fetched by package name: whatever version the archive holds is the one built,
# and PREFIX/versions.txt records it. Each library leaves a stamp in PREFIX/stamps; a library
# whose stamp is there is not built again, and PREFIX/READY marks the whole set complete.
set -euo pipefail

prefix=${1:?usage: tools/web/build-libs.sh PREFIX}
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
[ -e "$prefix/READY" ] && exit 0

jobs=${TESS_WEB_JOBS:-2}
work=$prefix/work
stamps=$prefix/stamps
mkdir -p "$work" "$stamps" "$prefix/include" "$prefix/lib"
export NODE_PATH=/usr/share/nodejs
# Debian's emscripten runs its Python tools with the system's python3; a python3 found first on
# the PATH (a version manager's shim, say) can cost a second for every compiler run.
[ -x /usr/bin/python3 ] && export EMSDK_PYTHON=${EMSDK_PYTHON:-/usr/bin/python3}
export EM_CACHE=${EM_CACHE:-}
flags="-O2"
cc=emcc
cxx=em++
ar=emar

log_name=web-libs
. "$(dirname "$0")/../debian-sources.sh"

# cmake_lib NAME SOURCE_DIR OPTIONS...: configures, builds and installs one CMake project.
cmake_lib() {
  local name=$1 dir=$2; shift 2
  local bdir=$work/build/$name
  rm -rf "$bdir"
  emcmake cmake -S "$dir" -B "$bdir" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="$flags" -DCMAKE_CXX_FLAGS_RELEASE="$flags" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="/usr/bin/node;--no-experimental-fetch" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
    "$@" > "$bdir.configure.log" 2>&1 || { cat "$bdir.configure.log" >&2; return 1; }
  # TARGET: build that target alone, which the caller installs itself.
  nice cmake --build "$bdir" -j"$jobs" ${TARGET:+--target "$TARGET"} > "$bdir.build.log" 2>&1 ||
    { tail -n 60 "$bdir.build.log" >&2; return 1; }
  [ -n "${TARGET:-}" ] || cmake --install "$bdir" > /dev/null
}

# zlib: Debian's source keeps only the library's own files, compiled here directly.
build_zlib() {
  fetch zlib
  # What zlib's own configure does on a Unix system: zconf.h says unistd.h is there.
  sed -i 's|^#ifdef HAVE_UNISTD_H .*|#if 1|' "$src/zconf.h"
  local files=()
  local f
  for f in "$src"/*.c; do
    case $(basename "$f") in example.c|minigzip.c) ;; *) files+=("$f") ;; esac
  done
  compile_archive libz.a -- "${files[@]}"
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
}

build_png() {
  fetch libpng1.6
  cmake_lib png "$src" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix" \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"
}

# libjpeg-turbo: the library alone, without its tools.
build_jpeg() {
  fetch libjpeg-turbo
  TARGET=jpeg-static cmake_lib jpeg "$src" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
    -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF
  cp "$work/build/jpeg/libjpeg.a" "$prefix/lib/"
  cp "$src"/jpeglib.h "$src"/jmorecfg.h "$src"/jerror.h "$work/build/jpeg/jconfig.h" "$prefix/include/"
}

build_ogg() {
  fetch libogg
  cmake_lib ogg "$src" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
}

build_vorbis() {
  fetch libvorbis
  cmake_lib vorbis "$src" -DBUILD_TESTING=OFF -DOGG_INCLUDE_DIR="$prefix/include" \
    -DOGG_LIBRARY="$prefix/lib/libogg.a"
}

build_freetype() {
  fetch freetype
  cmake_lib freetype "$src" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DZLIB_LIBRARY="$prefix/lib/libz.a"
}

# harfbuzz: its one-file build (src/harfbuzz.cc) with freetype, as SDL2_ttf shapes text with it
# on the desktop.
build_harfbuzz() {
  fetch harfbuzz
  mkdir -p "$prefix/include/harfbuzz"
  compile_archive libharfbuzz.a -std=c++11 -fno-exceptions -fno-rtti -DHAVE_FREETYPE=1 -DHB_NO_MT \
    -I"$prefix/include/freetype2" -- "$src/src/harfbuzz.cc"
  local h
  for h in "$src"/src/hb.h "$src"/src/hb-*.h; do
    case $(basename "$h") in *-private.h|*-impl.h) ;; *) cp "$h" "$prefix/include/harfbuzz/" ;; esac
  done
}

# SDL2 and its companions are compiled from a list of their files with a fixed configuration,
# without their own configure step (hundreds of compiler runs of checks for a web build whose
# answers are known).
sdl_flags() { echo -I"$prefix/include/SDL2" -I"$prefix/include"; }

# SDL2 trimmed to what is used: its core, surfaces and blits, file streams, events, timers and
# the audio drivers (Web Audio, and the dummy one for node); no video, render, input devices,
# threads or dynamic loading.
build_sdl2() {
  fetch libsdl2
  local cfg=$src/include/SDL_config.h
  # Emscripten's own configuration, less its drivers, and the parts not used turned off.
  sed -e '/SDL_AUDIO_DRIVER_DISK\|SDL_JOYSTICK_EMSCRIPTEN\|SDL_LOADSO_DLOPEN/d' \
      -e '/SDL_VIDEO_DRIVER_EMSCRIPTEN\|SDL_VIDEO_RENDER_OGL_ES2\|SDL_VIDEO_OPENGL_ES2\|SDL_VIDEO_OPENGL_EGL/d' \
      -e '/SDL_POWER_EMSCRIPTEN\|SDL_FILESYSTEM_EMSCRIPTEN/d' \
      -e 's|^#endif /\* _SDL_config_emscripten_h_ \*/|#define SDL_VIDEO_DISABLED 1\
#define SDL_RENDER_DISABLED 1\
#define SDL_JOYSTICK_DISABLED 1\
#define SDL_SENSOR_DISABLED 1\
#define SDL_POWER_DISABLED 1\
#define SDL_LOADSO_DUMMY 1\
#define SDL_FILESYSTEM_DUMMY 1\
#endif|' \
      "$src/include/SDL_config_emscripten.h" > "$cfg.new"
  grep -q SDL_VIDEO_DISABLED "$cfg.new" || { echo "SDL2's emscripten configuration has changed" >&2; return 1; }
  mv "$cfg.new" "$cfg"
  local d=$src/src files=()
  local dir
  for dir in . atomic audio audio/dummy audio/emscripten cpuinfo dynapi events file haptic \
             haptic/dummy hidapi joystick joystick/dummy libm locale locale/dummy misc misc/dummy \
             power render render/software sensor sensor/dummy stdlib thread thread/generic timer \
             timer/unix video video/yuv2rgb loadso/dummy filesystem/dummy; do
    files+=("$d/$dir"/*.c)
  done
  compile_archive libSDL2.a -I"$src/include" -- "${files[@]}"
  mkdir -p "$prefix/include/SDL2"
  cp "$src"/include/*.h "$prefix/include/SDL2/"
}

build_sdl2_image() {
  fetch libsdl2-image
  local files=() f
  for f in "$src"/IMG*.c; do
    case $(basename "$f") in IMG_WIC.c) ;; *) files+=("$f") ;; esac
  done
  compile_archive libSDL2_image.a $(sdl_flags) -DLOAD_BMP -DLOAD_PNG -DLOAD_JPG -DLOAD_TGA -- "${files[@]}"
  cp "$src"/SDL_image.h "$prefix/include/SDL2/"
}

build_sdl2_ttf() {
  fetch libsdl2-ttf
  compile_archive libSDL2_ttf.a $(sdl_flags) -I"$prefix/include/freetype2" -I"$prefix/include/harfbuzz" \
    -DTTF_USE_HARFBUZZ=1 -- "$src/SDL_ttf.c"
  cp "$src"/SDL_ttf.h "$prefix/include/SDL2/"
}

# SDL2_mixer: WAV, and Ogg Vorbis through libvorbisfile, as on the desktop.
build_sdl2_mixer() {
  fetch libsdl2-mixer
  compile_archive libSDL2_mixer.a $(sdl_flags) -I"$src/include" -I"$src/src" -I"$src/src/codecs" \
    -DMUSIC_WAV -DMUSIC_OGG -- "$src"/src/*.c "$src"/src/codecs/*.c
  cp "$src"/include/SDL_mixer.h "$prefix/include/SDL2/"
}

t_all=$SECONDS
setup_apt
# Two chains side by side: SDL2, the longest, beside the decoders it does not need; much of
# each build is configure checks, one compiler run at a time.
chain sdl2 &
sdl=$!
chain zlib png jpeg ogg vorbis freetype harfbuzz &
decoders=$!
failed=0
wait "$sdl" || failed=1
wait "$decoders" || failed=1
[ "$failed" -eq 0 ] || { echo "the web libraries did not build; logs in $work/build" >&2; exit 1; }
chain sdl2_image sdl2_ttf sdl2_mixer
cat "$prefix"/versions.d/* > "$prefix/versions.txt"
rm -rf "$work" "$prefix/versions.d"
touch "$prefix/READY"
log "all libraries built in $((SECONDS - t_all)) s; versions in $prefix/versions.txt"
