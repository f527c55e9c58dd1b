# The Windows build, cross-built by tools/windows/build.sh with cmake/windows-toolchain.cmake:
#   tessaveril.exe       the window program (no console window)
#   tessaveril-sim.exe   the headless runner, a console program
# Both start in src/platform/windows/entry.cpp (wmain), which hands the program's own main() the
# command line in UTF-8; the build renames that main() to ProgramMain.
foreach(program tessaveril tessaveril-sim)
  target_link_options(${program} PRIVATE -municode)
endforeach()
set_property(SOURCE src/main.cpp src/sim/sim_main.cpp APPEND PROPERTY COMPILE_DEFINITIONS main=ProgramMain)
target_link_options(tessaveril PRIVATE -mwindows)

# The program's icon and version information, from the icon the data generator draws.
set(TESS_NATIVE_BUILD "${CMAKE_SOURCE_DIR}/build" CACHE PATH
    "The desktop build whose data set, icons and scenario tests the Windows build uses")
set(TESS_WINDOWS_ICON "${TESS_NATIVE_BUILD}/dist/windows/tessaveril.ico")
if(NOT EXISTS "${TESS_WINDOWS_ICON}")
  message(FATAL_ERROR "${TESS_WINDOWS_ICON} is missing: build the desktop version first (cmake --build build)")
endif()
foreach(rc_program tessaveril tessaveril-sim)
  if(rc_program STREQUAL tessaveril)
    set(rc_description "Tessaveril")
  else()
    set(rc_description "Tessaveril's runner of scripts")
  endif()
  configure_file(src/platform/windows/program.rc.in "${CMAKE_BINARY_DIR}/${rc_program}.rc" @ONLY)
  target_sources(${rc_program} PRIVATE "${CMAKE_BINARY_DIR}/${rc_program}.rc")
endforeach()

# The data set beside the programs, as in the desktop build: the desktop build's own.
file(CREATE_LINK "${TESS_NATIVE_BUILD}/data" "${CMAKE_BINARY_DIR}/data" SYMBOLIC)

include(${CMAKE_CURRENT_LIST_DIR}/WindowsTests.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/WindowsDownloads.cmake)
