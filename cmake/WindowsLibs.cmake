# The libraries under the Windows build: built once from Debian's sources by
# tools/windows/build-libs.sh into TESS_WINDOWS_LIBS, linked statically, so that each program is
# one .exe beside its data set.
set(TESS_WINDOWS_LIBS "${CMAKE_BINARY_DIR}/libs" CACHE PATH
    "Folder holding the Windows build's libraries (tools/windows/build-libs.sh builds them there)")
include(${CMAKE_CURRENT_LIST_DIR}/BuiltLibs.cmake)
tess_built_libs(tess_windows_deps "${TESS_WINDOWS_LIBS}" Windows tools/windows/build-libs.sh)
# What SDL2 needs of the system (its sdl2.pc), and the known folders.
target_link_libraries(tess_windows_deps INTERFACE
  user32 gdi32 winmm imm32 ole32 oleaut32 version uuid advapi32 setupapi shell32 dinput8)
# The C and C++ runtimes and the thread library inside the programs too: nothing but the
# system's own libraries is needed beside them.
target_link_options(tess_windows_deps INTERFACE -static)
# The programs start at their own wmain (SDL_MAIN_HANDLED); mingw-w64 gives localtime_r with
# _POSIX_THREAD_SAFE_FUNCTIONS.
target_compile_definitions(tess_windows_deps INTERFACE SDL_MAIN_HANDLED _POSIX_THREAD_SAFE_FUNCTIONS)

# The data set lies beside the program: data\ in its folder.
set(TESS_INSTALL_BINDIR . CACHE STRING "Folder of the installed program (under the prefix, or absolute)")
set(TESS_INSTALL_DATADIR data CACHE STRING "Folder of the installed data set (under the prefix, or absolute)")
