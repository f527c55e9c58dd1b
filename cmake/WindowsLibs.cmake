# The libraries under the Windows build: built once from Debian's sources by
# tools/windows/build-libs.sh into TESS_WINDOWS_LIBS, linked statically, so that each program is
# one .exe beside its data set.
set(TESS_WINDOWS_LIBS "${CMAKE_BINARY_DIR}/libs" CACHE PATH
    "Folder holding the Windows build's libraries (tools/windows/build-libs.sh builds them there)")
if(NOT EXISTS "${TESS_WINDOWS_LIBS}/READY")
  message(FATAL_ERROR "The Windows libraries are not in ${TESS_WINDOWS_LIBS}: build them first with "
                      "tools/windows/build-libs.sh ${TESS_WINDOWS_LIBS}")
endif()

add_library(tess_windows_deps INTERFACE)
target_include_directories(tess_windows_deps SYSTEM INTERFACE "${TESS_WINDOWS_LIBS}/include/SDL2"
                                                              "${TESS_WINDOWS_LIBS}/include")
# Users before what they use, as the linker reads archives once each.
foreach(lib SDL2_mixer SDL2_ttf SDL2_image SDL2 vorbisfile vorbis ogg harfbuzz freetype png16 jpeg z)
  set(archive "${TESS_WINDOWS_LIBS}/lib/lib${lib}.a")
  if(NOT EXISTS "${archive}")
    message(FATAL_ERROR "${archive} is missing: rebuild the Windows libraries (remove ${TESS_WINDOWS_LIBS})")
  endif()
  target_link_libraries(tess_windows_deps INTERFACE "${archive}")
endforeach()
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
