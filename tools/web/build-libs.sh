#!/usr/bin/env bash
# Builds the libraries under the web version (zlib, libpng, libjpeg-turbo, libogg, libvorbis,
# freetype, harfbuzz, SDL2, SDL2_image, SDL2_ttf, SDL2_mixer) from Debian's own sources with
# Debian's emscripten, into one prefix:
#   tools/web/build-libs.sh PREFIX
# The sources come through a private apt configuration under PREFIX (the machine's apt setup is
# never changed), fetched by package name: whatever version the archive holds is the one built,
# and PREFIX/versions.txt records it. Each library leaves a stamp in PREFIX/stamps; a library
# whose stamp is there is not built again, and PREFIX/READY marks the whole set complete.
# The recipes are the Windows build's too (tools/lib-recipes.sh); what the web needs of its own
# is said here.
set -euo pipefail

. "$(dirname "$0")/../lib-recipes.sh"
open_prefix "${1:?usage: tools/web/build-libs.sh PREFIX}"

jobs=${TESS_WEB_JOBS:-2}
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
cmake_cmd=(emcmake cmake)
cmake_opts=(-DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_CROSSCOMPILING_EMULATOR="/usr/bin/node;--no-experimental-fetch"
            -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)
# No threads on the web.
harfbuzz_opts=(-DHB_NO_MT)

# What zlib's own configure does on a Unix system: zconf.h says unistd.h is there.
mend_zlib() { sed -i 's|^#ifdef HAVE_UNISTD_H .*|#if 1|' "$src/zconf.h"; }

# SDL2 trimmed to what is used: its core, surfaces and blits, file streams, events, timers and
# the audio drivers (Web Audio, and the dummy one for node); no video, render, input devices,
# threads or dynamic loading. Like its companions it is compiled from a list of its files with a
# fixed configuration, without its own configure step (hundreds of compiler runs of checks for a
# web build whose answers are known).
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

build_all "the web libraries"
