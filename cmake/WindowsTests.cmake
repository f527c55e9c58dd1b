# ---- Tests (label windows): the Windows programs under Debian's wine ----
# One wine prefix for the whole run, in this build folder (tests/wine/wine_prefix.sh): the first
# test makes it anew, every other test uses it.
set(TESS_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine")
set(wine_env "WINEPREFIX=${TESS_WINE_PREFIX}" "WINEDEBUG=-all" "WINEDLLOVERRIDES=winemenubuilder.exe=d")

# build-windows/tessaveril-sim (and tessaveril): a program run by wine, as the native one is run
# (the tests set TESS_SIM to it).
foreach(program tessaveril tessaveril-sim)
  file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/${program}"
    CONTENT "#!/bin/sh\n# ${program}.exe, run by wine in this build's prefix unless WINEPREFIX names another.\n: \"\${WINEPREFIX:=${TESS_WINE_PREFIX}}\" \"\${WINEDEBUG:=-all}\" \"\${WINEDLLOVERRIDES:=winemenubuilder.exe=d}\"\nexport WINEPREFIX WINEDEBUG WINEDLLOVERRIDES\nexec wine \"$<TARGET_FILE:${program}>\" \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()

enable_testing()
add_test(NAME windows.prefix COMMAND "${CMAKE_SOURCE_DIR}/tests/wine/wine_prefix.sh" "${TESS_WINE_PREFIX}")
set_tests_properties(windows.prefix PROPERTIES LABELS windows FIXTURES_SETUP wine_prefix TIMEOUT 120)

# The desktop build's scenario tests, each against tessaveril-sim.exe.
include(${CMAKE_CURRENT_LIST_DIR}/DesktopTests.cmake)
tess_tests_of(LABEL windows PROGRAM "${TESS_NATIVE_BUILD}/tests/tessaveril-scenarios"
  ENVIRONMENT "TESS_DATA_DIR=${TESS_NATIVE_BUILD}/data;TESS_SIM=${CMAKE_BINARY_DIR}/tessaveril-sim"
              "TESS_SIM_REFERENCE=${TESS_NATIVE_BUILD}/tessaveril-sim" ${wine_env}
  PROPERTIES FIXTURES_REQUIRED wine_prefix)

# The window program under wine and Xvfb, beside the desktop's programs (tests/wine), one at a
# time: they share the prefix's player.
tess_tests_of(LABEL windows PROGRAM "${TESS_NATIVE_BUILD}/tests/wine/tessaveril-wine"
  ENVIRONMENT "TESS_DATA_DIR=${TESS_NATIVE_BUILD}/data" "TESS_WINDOWS_GAME=$<TARGET_FILE:tessaveril>"
              "TESS_GAME=${TESS_NATIVE_BUILD}/tessaveril" "TESS_SIM=${TESS_NATIVE_BUILD}/tessaveril-sim" ${wine_env}
  PROPERTIES FIXTURES_REQUIRED wine_prefix RESOURCE_LOCK wine_player)
