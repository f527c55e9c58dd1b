# The two downloads of the Windows build, made by tools/windows/package.sh once the programs are
# built (target downloads, part of the default build):
#   tessaveril-VERSION-windows-x64.zip   the portable game
#   tessaveril-VERSION-setup.exe         its installer, made with Debian's NSIS
# and their tests under wine (label windows).
find_program(TESS_MAKENSIS makensis)
find_program(TESS_ZIP zip)
if(NOT TESS_MAKENSIS OR NOT TESS_ZIP)
  message(FATAL_ERROR "makensis and zip make the Windows downloads: apt-get install nsis zip")
endif()

set(TESS_DOWNLOADS
  "${CMAKE_BINARY_DIR}/tessaveril-${PROJECT_VERSION}-windows-x64.zip"
  "${CMAKE_BINARY_DIR}/tessaveril-${PROJECT_VERSION}-setup.exe")
add_custom_command(
  OUTPUT ${TESS_DOWNLOADS}
  COMMAND ${CMAKE_COMMAND} -E env STRIP=${CMAKE_STRIP}
          "${CMAKE_SOURCE_DIR}/tools/windows/package.sh" "${CMAKE_BINARY_DIR}" ${PROJECT_VERSION}
          $<TARGET_FILE:tessaveril> $<TARGET_FILE:tessaveril-sim> "${TESS_NATIVE_BUILD}" "${TESS_WINDOWS_LIBS}"
  DEPENDS tessaveril tessaveril-sim
          "${CMAKE_SOURCE_DIR}/tools/windows/package.sh" "${CMAKE_SOURCE_DIR}/dist/windows/tessaveril.nsi"
          "${CMAKE_SOURCE_DIR}/dist/windows/README.txt.in" "${CMAKE_SOURCE_DIR}/LICENSE"
          "${CMAKE_SOURCE_DIR}/dist/changelog" "${TESS_NATIVE_BUILD}/data/.generated"
          "${TESS_NATIVE_BUILD}/dist/.generated" "${TESS_WINDOWS_LIBS}/versions.txt"
  COMMENT "Packing the Windows downloads"
  VERBATIM)
add_custom_target(downloads ALL DEPENDS ${TESS_DOWNLOADS})

# The zip's files and runner, in the run's shared prefix (cmake/WindowsTests.cmake); the
# installer's silent install, replay and uninstall in a prefix of its own (see the script).
enable_testing()
foreach(download zip installer)
  add_test(NAME windows.${download}
    COMMAND "${CMAKE_SOURCE_DIR}/tests/windows/${download}_test.sh" "${CMAKE_BINARY_DIR}" ${PROJECT_VERSION}
            "${TESS_NATIVE_BUILD}")
endforeach()
set_tests_properties(windows.zip PROPERTIES LABELS windows TIMEOUT 600 FIXTURES_REQUIRED wine_prefix
  ENVIRONMENT "TESS_WINDOWS_LIBS=${TESS_WINDOWS_LIBS};${wine_env}")
set_tests_properties(windows.installer PROPERTIES LABELS windows TIMEOUT 600)
