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
# harfbuzz at its smallest (HB_TINY: no threads, as there are none on the web, and none of its
# optional parts: CFF, colour and bitmap glyphs, variations, AAT, the legacy kern table, glyph
# names, drawing, the metrics and style getters, vertical text...). The game's texts come out the
# same to the byte: every one of the program's strings and every pair of printable characters,
# at sizes 8 to 48, plain and bold, in DejaVu Sans and in the page's cut of it, rendered through
# SDL2_ttf with this build and with harfbuzz whole. SDL2_ttf without harfbuzz places glyphs
# otherwise (about half of those differ), so harfbuzz stays.
harfbuzz_opts=(-DHB_TINY)

# What zlib's own configure does on a Unix system: zconf.h says unistd.h is there.
mend_zlib() { sed -i 's|^#ifdef HAVE_UNISTD_H .*|#if 1|' "$src/zconf.h"; }

# The page downloads its code before its first frame, so the libraries keep only what the game
# uses: each trim below drops code the game never reaches, and changes nothing it shows or plays.

# libjpeg-turbo: SDL2_image decodes to RGB or CMYK as they are (no colour quantisation), at full
# size (no scaling in the inverse DCT), and writes no JPEG (SDL2_image's mend below), so its
# quantisers and scaled inverse DCTs go, and with the writer the whole of its encoder.
mend_jpeg() {
  local q
  for q in QUANT_1PASS_SUPPORTED QUANT_2PASS_SUPPORTED IDCT_SCALING_SUPPORTED; do
    grep -q "^#define $q " "$src/jmorecfg.h" || { echo "libjpeg's jmorecfg.h has changed" >&2; return 1; }
    sed -i "s|^#define $q .*|#undef $q|" "$src/jmorecfg.h"
  done
}

# libvorbis: the game only decodes. Its encoder (libvorbisenc) is never linked, but the encoding
# half of libvorbis itself (the mapping's analysis, the residues' classifying and coding, the
# headers' writing) is reached through the back ends' tables, which the decoder shares: those
# entries are emptied, and only vorbis_analysis and vorbis_analysis_headerout ever called them.
mend_vorbis() {
  local l=$src/lib
  sed -i -e 's|^  &mapping0_pack,$|  NULL,|' -e 's|^  &mapping0_forward,$|  NULL,|' "$l/mapping0.c"
  sed -i -e 's|^  &res0_pack,$|  NULL,|' -e 's|^  &res[12]_class,$|  NULL,|' -e 's|^  &res[12]_forward,$|  NULL,|' "$l/res0.c"
  sed -i -e 's|^  &floor1_pack,&floor1_unpack,|  NULL,\&floor1_unpack,|' "$l/floor1.c"
  # Nine entries emptied here, beside the three that were empty already (residue 0 encodes nothing).
  [ "$(cat "$l/mapping0.c" "$l/res0.c" "$l/floor1.c" | grep -c '^  NULL,')" -eq 12 ] ||
    { echo "libvorbis's back end tables have changed" >&2; return 1; }
}

# FreeType: the game's one font (DejaVu Sans) is TrueType, drawn anti-aliased (SDL2_ttf's blended
# text), with its own hinting bytecode, which FreeType runs as on the desktop; the auto-hinter is
# used only for fonts without hinting, so it is left out with the readers of the other formats
# (Type 1, CFF, CID, PFR, Type 42, Windows FNT, PCF, BDF), the PostScript hinter and names, and
# the monochrome, SDF and SVG renderers. Of the TrueType reader, what that font does not have
# goes too: variations (it is no variable font), embedded bitmaps and their BDF properties,
# colour layers, SVG glyphs; glyph names, which nothing asks for; Mac resource-fork fonts.
mend_freetype() {
  cat > "$src/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
  local o options=$src/include/freetype/config/ftoption.h
  for o in TT_CONFIG_OPTION_GX_VAR_SUPPORT TT_CONFIG_OPTION_EMBEDDED_BITMAPS TT_CONFIG_OPTION_BDF \
           TT_CONFIG_OPTION_COLOR_LAYERS FT_CONFIG_OPTION_SVG TT_CONFIG_OPTION_POSTSCRIPT_NAMES \
           FT_CONFIG_OPTION_POSTSCRIPT_NAMES FT_CONFIG_OPTION_ADOBE_GLYPH_LIST FT_CONFIG_OPTION_MAC_FONTS; do
    grep -q "^#define $o\$" "$options" || { echo "FreeType's ftoption.h has changed ($o)" >&2; return 1; }
    sed -i "s|^#define $o\$|#undef $o|" "$options"
  done
}

# SDL2_image: the pictures it reads are as on the desktop; the game writes PNG only (its shots).
# Its JPEG writer goes (SDL_IMAGE_SAVE_JPG=0), and so does its taking of libjpeg's encoding
# functions, which it takes whether it writes or not.
image_formats+=(-DSDL_IMAGE_SAVE_JPG=0)
mend_sdl2_image() {
  local f=$src/IMG_jpg.c pattern='FUNCTION_LOADER(jpeg_\(CreateCompress\|start_compress\|set_quality\|set_defaults\|write_scanlines\|finish_compress\|destroy_compress\),'
  [ "$(grep -c "$pattern" "$f")" -eq 7 ] || { echo "SDL2_image's IMG_jpg.c has changed" >&2; return 1; }
  sed -i "/$pattern/d" "$f"
}

# SDL2_mixer: the game loads every sound as a chunk (Mix_LoadWAV_RW), which reads WAV with SDL's
# own loader, so of its music decoders only Ogg Vorbis is reached.
mixer_formats=(-DMUSIC_OGG)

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
