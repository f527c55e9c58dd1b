# The web build, configured by emcmake with Debian's emscripten (tools/web/build.sh does it):
#   emcmake cmake -S . -B build-web -DTESS_WEB_LIBS=<prefix> ...
# It uses the libraries that tools/web/build-libs.sh built into TESS_WEB_LIBS from Debian's
# sources, so pictures, sounds and text are decoded and drawn by the same code as on the
# desktop, and makes
#   tessaveril-sim.js   the headless runner for node, on the real file system, with the exit
#                       codes of the native one (tessaveril-sim beside it runs it)
#   the page            cmake/WebPage.cmake, when it is there

# emcmake hands node a flag that node 20 refuses; the tests run node themselves, but keep the
# emulator usable for anyone who runs a target through it.
if(CMAKE_CROSSCOMPILING_EMULATOR MATCHES "experimental-wasm-threads")
  set(CMAKE_CROSSCOMPILING_EMULATOR "/usr/bin/node;--no-experimental-fetch" CACHE FILEPATH
      "Runs a WebAssembly program of this build" FORCE)
endif()
# Emscripten's linker runs its JavaScript tools with node, which finds Debian's node modules
# (acorn, ...) only through NODE_PATH.
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
if(TESS_WERROR)
  add_link_options(-Werror)
endif()

# ---- The libraries ----
set(TESS_WEB_LIBS "${CMAKE_BINARY_DIR}/libs" CACHE PATH
    "Folder holding the web build's libraries (tools/web/build-libs.sh builds them there)")
include(${CMAKE_CURRENT_LIST_DIR}/BuiltLibs.cmake)
tess_built_libs(tess_web_deps "${TESS_WEB_LIBS}" web tools/web/build-libs.sh)

# ---- The headless runner for node ----
# NODERAWFS: the runner sees the real file system and current folder, as the native one does;
# EXIT_RUNTIME: its exit status is the program's.
target_link_options(tessaveril-sim PRIVATE
  -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB -sTOTAL_STACK=8MB)
# build-web/tessaveril-sim: runs it like the native program (tests set TESS_SIM to it).
file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/tessaveril-sim"
  CONTENT "#!/bin/sh\n# The WebAssembly tessaveril-sim, run by node.\nexec /usr/bin/node --no-experimental-fetch \"$<TARGET_FILE:tessaveril-sim>\" \"$@\"\n"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The desktop build beside this one: its data set (TESS_WEB_DATA) and its scenario tests.
set(TESS_NATIVE_BUILD "${CMAKE_SOURCE_DIR}/build" CACHE PATH
    "The desktop build whose data set and scenario tests the web build uses")
set(TESS_WEB_DATA "${TESS_NATIVE_BUILD}/data")
enable_testing()

# ---- The page ----
include(${CMAKE_CURRENT_LIST_DIR}/WebPage.cmake OPTIONAL)

# ---- Tests (label web) ----
# The scenario tests of the desktop build, each run against the WebAssembly runner.
include(${CMAKE_CURRENT_LIST_DIR}/DesktopTests.cmake)
tess_tests_of(LABEL web PROGRAM "${TESS_NATIVE_BUILD}/tests/tessaveril-scenarios"
  ENVIRONMENT "TESS_DATA_DIR=${TESS_WEB_DATA};TESS_SIM=${CMAKE_BINARY_DIR}/tessaveril-sim"
              "TESS_SIM_REFERENCE=${TESS_NATIVE_BUILD}/tessaveril-sim")
