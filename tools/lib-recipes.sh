# The libraries under the other targets' builds (zlib, libpng, libjpeg-turbo, libogg, libvorbis,
# freetype, harfbuzz, SDL2, SDL2_image, SDL2_ttf, SDL2_mixer), library by library, for
# tools/web/build-libs.sh and tools/windows/build-libs.sh. Sourced; it sources
# tools/debian-sources.sh for the fetching, and open_prefix there opens the folder. Set by the
# sourcing script:
#   jobs, log_name, cc, cxx, ar, flags     as tools/debian-sources.sh says
#   cmake_cmd     how a CMake project is configured for the target (its wrapper or toolchain)
#   cmake_opts    what the target's CMake projects are configured with besides the common options
#   harfbuzz_opts the target's own flags for harfbuzz
#   mend_NAME     optional: a function that mends library NAME's source ($src) for the target,
#                 run before it is built (zlib, jpeg, vorbis, freetype, sdl2_image)
# and a build_sdl2 of its own: SDL2 is configured quite differently per target. Each target's
# flags and mends stand in its own script; the mends every target needs stand here. A target may
# also change these, set here to what the game uses everywhere:
#   image_formats what SDL2_image reads (and its flags)
#   mixer_formats what SDL2_mixer plays
image_formats=(-DLOAD_BMP -DLOAD_PNG -DLOAD_JPG -DLOAD_TGA)
mixer_formats=(-DMUSIC_WAV -DMUSIC_OGG)

. "$(dirname "${BASH_SOURCE[0]}")/debian-sources.sh"

# mend NAME: the target's mend of library NAME's source, when it has one.
mend() { if declare -F "mend_$1" > /dev/null; then "mend_$1"; fi; }

# cmake_lib NAME SOURCE_DIR OPTIONS...: configures, builds and installs one CMake project.
cmake_lib() {
  local name=$1 dir=$2; shift 2
  local bdir=$work/build/$name
  # The logs lie beside the build folder: the folder above may not be there yet when a CMake
  # project is the first of a build (SDL2 for Windows, rebuilt alone).
  rm -rf "$bdir" && mkdir -p "$work/build"
  "${cmake_cmd[@]}" -S "$dir" -B "$bdir" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="$flags" -DCMAKE_CXX_FLAGS_RELEASE="$flags" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    "${cmake_opts[@]}" "$@" > "$bdir.configure.log" 2>&1 || { cat "$bdir.configure.log" >&2; return 1; }
  # TARGET: build that target alone, which the caller installs itself.
  nice cmake --build "$bdir" -j"$jobs" ${TARGET:+--target "$TARGET"} > "$bdir.build.log" 2>&1 ||
    { tail -n 60 "$bdir.build.log" >&2; return 1; }
  [ -n "${TARGET:-}" ] || cmake --install "$bdir" > /dev/null
}

# zlib: Debian's source keeps only the library's own files (not its win32/ folder, with the
# resource file its CMake build needs on Windows), so they are compiled here directly.
build_zlib() {
  fetch zlib
  mend zlib
  local files=() f
  for f in "$src"/*.c; do
    case $(basename "$f") in example.c|minigzip.c) ;; *) files+=("$f") ;; esac
  done
  compile_archive libz.a -- "${files[@]}"
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
}

# libpng: its tests' build races with the library's and names a target wrongly; without tests
# neither happens.
build_png() {
  fetch libpng1.6
  cmake_lib png "$src" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix" \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"
}

# libjpeg-turbo: the library alone, without its tools (and without its assembly, which needs
# nasm and is no use on the web).
build_jpeg() {
  fetch libjpeg-turbo
  mend jpeg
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
  mend vorbis
  cmake_lib vorbis "$src" -DBUILD_TESTING=OFF -DOGG_INCLUDE_DIR="$prefix/include" \
    -DOGG_LIBRARY="$prefix/lib/libogg.a"
}

build_freetype() {
  fetch freetype
  mend freetype
  cmake_lib freetype "$src" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DZLIB_LIBRARY="$prefix/lib/libz.a"
}

# harfbuzz: its one-file build (src/harfbuzz.cc) with freetype, as SDL2_ttf shapes text with it
# on the desktop.
build_harfbuzz() {
  fetch harfbuzz
  mkdir -p "$prefix/include/harfbuzz"
  compile_archive libharfbuzz.a -std=c++11 -fno-exceptions -fno-rtti -DHAVE_FREETYPE=1 \
    "${harfbuzz_opts[@]}" -I"$prefix/include/freetype2" -- "$src/src/harfbuzz.cc"
  local h
  for h in "$src"/src/hb.h "$src"/src/hb-*.h; do
    case $(basename "$h") in *-private.h|*-impl.h) ;; *) cp "$h" "$prefix/include/harfbuzz/" ;; esac
  done
}

# SDL2's companions are compiled from a list of their files with a fixed configuration, without
# their own configure step.
sdl_flags() { echo -I"$prefix/include/SDL2" -I"$prefix/include"; }

build_sdl2_image() {
  fetch libsdl2-image
  mend sdl2_image
  local files=() f
  for f in "$src"/IMG*.c; do
    case $(basename "$f") in IMG_WIC.c) ;; *) files+=("$f") ;; esac
  done
  compile_archive libSDL2_image.a $(sdl_flags) "${image_formats[@]}" -- "${files[@]}"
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
    "${mixer_formats[@]}" -- "$src"/src/*.c "$src"/src/codecs/*.c
  cp "$src"/include/SDL_mixer.h "$prefix/include/SDL2/"
}

# build_all WHAT: builds every library not stamped yet, records their versions in
# PREFIX/versions.txt and marks the set complete; WHAT names the set in the messages.
build_all() {
  local what=$1 t_all=$SECONDS
  setup_apt
  # Two chains side by side: SDL2, the longest, beside the decoders it does not need; much of
  # each build is configure checks, one compiler run at a time.
  chain sdl2 &
  local sdl=$!
  chain zlib png jpeg ogg vorbis freetype harfbuzz &
  local decoders=$! failed=0
  wait "$sdl" || failed=1
  wait "$decoders" || failed=1
  [ "$failed" -eq 0 ] || { echo "$what did not build; logs in $work/build" >&2; exit 1; }
  chain sdl2_image sdl2_ttf sdl2_mixer
  cat "$prefix"/versions.d/* > "$prefix/versions.txt"
  rm -rf "$work" "$prefix/versions.d"
  touch "$prefix/READY"
  log "all libraries built in $((SECONDS - t_all)) s; versions in $prefix/versions.txt"
}
