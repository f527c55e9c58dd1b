# Cross-building for 64-bit Windows with Debian's mingw-w64 compilers:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/windows-toolchain.cmake ...
# The posix-thread compilers: the default thread model has no std::mutex or std::thread.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TESS_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TESS_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TESS_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TESS_MINGW}-windres)
set(CMAKE_AR ${TESS_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${TESS_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")
# Libraries and headers come from the cross prefix alone; programs run here are the machine's.
set(CMAKE_FIND_ROOT_PATH /usr/${TESS_MINGW} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Windows 10 and later.
add_compile_definitions(_WIN32_WINNT=0x0A00 WINVER=0x0A00)
