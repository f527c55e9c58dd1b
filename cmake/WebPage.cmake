# The game as a web page, built by Emscripten (included by cmake/Web.cmake): the web backend
# (src/platform/web) over the shared platform code, and the page target `tessaveril`, which
# writes tessaveril.js and tessaveril.wasm beside index.html, style.css, page.js (and its
# modules, js/), journal.js and the data set's two packs (tessaveril.data, tessaveril.stream.data)
# at the top of the build folder: the whole folder is the page, to be served as it is.

# The native build whose data set the page downloads and whose runner the browser tests compare
# with (its generator cannot be built for the web).
set(TESS_NATIVE_BUILD ${CMAKE_SOURCE_DIR}/build CACHE PATH "The native build folder: its data set goes into the page")
set(TESS_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH "The font the page's text is drawn in")
set(WEB_DATA ${TESS_NATIVE_BUILD}/data)
set(WEB_SAVES ${TESS_NATIVE_BUILD}/dist/savedata)
if(NOT EXISTS ${WEB_DATA}/tessabmp OR NOT EXISTS ${WEB_SAVES})
  message(FATAL_ERROR "The web page needs the data set of a native build in ${TESS_NATIVE_BUILD} "
                      "(cmake --build build --target data dist), or name another with -DTESS_NATIVE_BUILD=DIR")
endif()

# Emscripten's files and folders are POSIX's: the posix/ half of what differs between systems.
file(GLOB WEB_PLATFORM_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/platform/*.cpp ${CMAKE_SOURCE_DIR}/src/platform/posix/*.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/mixer/*.cpp ${CMAKE_SOURCE_DIR}/src/platform/web/*.cpp)
add_library(tess_platform_web STATIC ${WEB_PLATFORM_SOURCES})
target_include_directories(tess_platform_web PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(tess_platform_web PUBLIC tess_web_deps)
# WebAssembly's SIMD for the drawing code (vectorised copies and blends, the same results) and
# for turning the back buffer into the canvas's byte order four pixels at a time.
target_compile_options(tess_platform_web PRIVATE -msimd128)

# The game's loops wait for each frame; in a page nothing may block, so the wait gives the
# browser its turn through Asyncify (web_wait_frame, and fsync of a save for the storage).
set(WEB_EXPORTS _main _malloc _free _WebFramesRun _WebFramesDropped _WebPadRead _WebSetTouchBits _WebCheckSaveFile _WebHeroHp
  _WebState _WebJournal _WebCheckRun _WebRunFramesRead _WebRunFrames _WebResumeRefusal _WebHandedOver _WebSpeed
  _WebFileComing _WebFileArrived _WebScreen
  _WebOpenOptions _WebOptionsOpen _WebSetKeyLabel _WebPageSetting)
list(JOIN WEB_EXPORTS "," WEB_EXPORTS)
set(WEB_LIBRARY ${CMAKE_SOURCE_DIR}/web/library_web.js)

# The program's start, src/web_main.cpp, sits beside the window's src/main.cpp; the page's session
# (its journal, a resume, a watched run) beside it.
add_executable(tessaveril ${CMAKE_SOURCE_DIR}/src/web_main.cpp
  ${CMAKE_SOURCE_DIR}/src/sim/web/page_runs.cpp $<TARGET_OBJECTS:tess_game> $<TARGET_OBJECTS:tess_sim>)
target_include_directories(tessaveril PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(tessaveril PRIVATE tess_platform_web)
set_target_properties(tessaveril PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_options(tessaveril PRIVATE
  -sASYNCIFY=1
  -sASYNCIFY_IMPORTS=web_wait_frame
  # No indirect call lies on the way to a sleep (the game's loops and its save writes call
  # straight down), so only the functions on those ways carry Asyncify's instrumentation.
  -sASYNCIFY_IGNORE_INDIRECT=1
  # SDL's spin lock falls back on SDL_Delay (a sleep) when another thread holds it; the page has
  # one thread, so it never does. Left in, that sleep would make every function that frees a
  # surface -- the drawing, the monsters' update -- look able to sleep, and carry the
  # instrumentation in every frame.
  -sASYNCIFY_REMOVE=SDL_Delay
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=${WEB_EXPORTS}
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency,ccall
  # The data set arrives while the game runs (web/js/files.js writes it into the file system).
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  "SHELL:--js-library ${WEB_LIBRARY}")
set_property(TARGET tessaveril APPEND PROPERTY LINK_DEPENDS ${WEB_LIBRARY})

# The data set in two packs, in the order the game wants its files (tools/web/pack_data.py): what
# the first frame needs, then a stream of the rest, which the game takes as it arrives.
find_program(HB_SUBSET hb-subset REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(WEB_PACKER ${CMAKE_SOURCE_DIR}/tools/web/pack_data.py)
# The font keeps the characters the program's string literals hold.
file(GLOB_RECURSE WEB_TEXT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/tessaveril.data ${CMAKE_BINARY_DIR}/tessaveril.stream.data
  COMMAND ${Python3_EXECUTABLE} ${WEB_PACKER} ${WEB_DATA} ${WEB_SAVES} ${TESS_WEB_FONT} ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}
  DEPENDS ${WEB_PACKER} ${WEB_DATA}/.generated ${WEB_SAVES} ${TESS_WEB_FONT} ${WEB_TEXT_SOURCES}
  COMMENT "Packing the data set for the page")
add_custom_target(page_data DEPENDS ${CMAKE_BINARY_DIR}/tessaveril.data ${CMAKE_BINARY_DIR}/tessaveril.stream.data)

# The page's own files beside the program, stamped with the version: a hash of everything the
# page is made of (cmake/WebVersion.cmake), so that the service worker keeps each version
# apart and a page only ever loads its own version's files.
set(WEB_PAGE_SOURCES index.html style.css journal.js page.js sw.js manifest.webmanifest)
list(TRANSFORM WEB_PAGE_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/web/ OUTPUT_VARIABLE WEB_PAGE_INPUTS)
# page.js's modules: every file of web/js/ (a new one is stamped, kept offline and preloaded).
file(GLOB WEB_PAGE_MODULES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/js/*.js)
list(APPEND WEB_PAGE_INPUTS ${WEB_PAGE_MODULES})
set(WEB_ICON_48 ${TESS_NATIVE_BUILD}/dist/icons/48x48/apps/tessaveril.png)
set(WEB_ICON_192 ${TESS_NATIVE_BUILD}/dist/icons/192x192/apps/tessaveril.png)
set(WEB_ICON_512 ${TESS_NATIVE_BUILD}/dist/icons/512x512/apps/tessaveril.png)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/index.html ${CMAKE_BINARY_DIR}/sw.js ${CMAKE_BINARY_DIR}/version.txt
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/web -DOUT=${CMAKE_BINARY_DIR}
          -DICON_48=${WEB_ICON_48} -DICON_192=${WEB_ICON_192} -DICON_512=${WEB_ICON_512} -P ${CMAKE_CURRENT_LIST_DIR}/WebVersion.cmake
  DEPENDS tessaveril page_data ${CMAKE_BINARY_DIR}/tessaveril.data ${CMAKE_BINARY_DIR}/tessaveril.stream.data ${WEB_PAGE_INPUTS} ${WEB_ICON_48} ${WEB_ICON_192} ${WEB_ICON_512} ${CMAKE_CURRENT_LIST_DIR}/WebVersion.cmake
  COMMENT "Stamping the page's files with its version")
add_custom_target(page ALL DEPENDS ${CMAKE_BINARY_DIR}/index.html ${CMAKE_BINARY_DIR}/sw.js)

if(TESS_TESTS)
  enable_testing()
  add_subdirectory(${CMAKE_SOURCE_DIR}/tests/web ${CMAKE_BINARY_DIR}/tests-web)
endif()
