# Where an installed Tessaveril puts its files, and its Debian package. The program and data
# folders (TESS_INSTALL_BINDIR, TESS_INSTALL_DATADIR) are set in the top CMakeLists.txt, which
# also hands them to the program.

# The name software centres and the desktop know the game by: the AppStream component id and
# the menu entry's file name, in reverse-DNS form. The game has no domain of its own yet, so this
# is the reserved example domain its contact address uses; when it has one, change both, and
# list the old id in the metainfo file's <provides> so that software centres follow.
set(TESS_APP_ID org.example.tessaveril)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Two parts, as Debian packs its games: the program with its menu entry, icons, manual page and
# metainfo file (component game, package tessaveril), and the data set, the same on every
# architecture (component data, package tessaveril-data).
install(TARGETS tessaveril RUNTIME DESTINATION ${TESS_INSTALL_BINDIR} COMPONENT game)
# A stripped install (the package's) drops the compiler's notes too, as Debian's dh_strip does.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    set(program \"${TESS_INSTALL_BINDIR}/$<TARGET_FILE_NAME:tessaveril>\")
    cmake_path(ABSOLUTE_PATH program BASE_DIRECTORY \"\${CMAKE_INSTALL_PREFIX}\")
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
      \"\$ENV{DESTDIR}\${program}\" COMMAND_ERROR_IS_FATAL ANY)
  endif()" COMPONENT game)
install(DIRECTORY ${CMAKE_BINARY_DIR}/dist/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/dist/tessaveril.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
  RENAME ${TESS_APP_ID}.desktop COMPONENT game)
configure_file(${CMAKE_SOURCE_DIR}/dist/tessaveril.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/package/${TESS_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/package/${TESS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
  COMPONENT game)

# The data set without its save folder: the build tree's may hold games played in it.
install(DIRECTORY ${CMAKE_BINARY_DIR}/data/ DESTINATION ${TESS_INSTALL_DATADIR} COMPONENT data
  PATTERN savedata EXCLUDE
  PATTERN .generated EXCLUDE)
install(DIRECTORY ${CMAKE_BINARY_DIR}/dist/savedata DESTINATION ${TESS_INSTALL_DATADIR} COMPONENT data)

# The manual page and the changelog compressed as Debian wants them (gzip -9, no name or time
# stamp, so that the same sources give the same files); each package carries the changelog and
# the copyright file.
find_program(GZIP_COMMAND gzip REQUIRED)
set(VERSION ${PROJECT_VERSION})
configure_file(${CMAKE_SOURCE_DIR}/dist/tessaveril.6 ${CMAKE_BINARY_DIR}/package/tessaveril.6 @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/dist/changelog)
foreach(pair "package/tessaveril.6;tessaveril.6.gz" "${CMAKE_SOURCE_DIR}/dist/changelog;changelog.gz")
  list(GET pair 0 from)
  list(GET pair 1 to)
  cmake_path(ABSOLUTE_PATH from BASE_DIRECTORY ${CMAKE_BINARY_DIR})
  execute_process(COMMAND ${GZIP_COMMAND} -9nc ${from} OUTPUT_FILE ${CMAKE_BINARY_DIR}/package/${to}
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/package/tessaveril.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
foreach(component game data)
  set(package tessaveril)
  if(component STREQUAL data)
    set(package tessaveril-data)
  endif()
  install(FILES ${CMAKE_BINARY_DIR}/package/changelog.gz ${CMAKE_SOURCE_DIR}/dist/copyright
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/dist/lintian-overrides.data DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
  RENAME tessaveril-data COMPONENT data)

set(CPACK_PACKAGE_NAME tessaveril)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tessaveril developers")
set(CPACK_PACKAGE_CONTACT "Tessaveril developers <tessaveril@example.org>")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game data)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# Each description: the summary, then lines under 80 characters, an empty line between
# paragraphs.
set(CPACK_DEBIAN_GAME_PACKAGE_NAME tessaveril)
set(CPACK_DEBIAN_GAME_DESCRIPTION "2D side-scrolling action game with a young mage
A young mage-adventurer walks, jumps, crouches, strikes and casts four spells
through five scrolling maps full of monsters. Defeated monsters give
experience, every level brings status points to spend on six stats, warps
link the maps, and leaving play saves the game to one of four slots.

The pictures, sounds, music and levels are all made by the game's own
generator and dedicated to the public domain.")
# The libraries the program links (SDL2 and its image, mixer and ttf parts, libpng, vorbisfile)
# are found by dpkg-shlibdeps; the font the text is drawn in and the data set of the same
# version are named here.
set(CPACK_DEBIAN_GAME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_COMPONENT_GAME_DEPENDS data)
set(CPACK_DEBIAN_DATA_PACKAGE_NAME tessaveril-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_DESCRIPTION "data set of the action game Tessaveril
The pictures, sounds, music and levels of Tessaveril, a 2D side-scrolling
action game with a young mage, and the empty save slots it ships. They are
made by the game's own generator and dedicated to the public domain.")
include(CPack)
