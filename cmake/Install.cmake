# Where an installed Tessaveril puts its files, and its Debian package.
set(TESS_SHARE ${CMAKE_INSTALL_DATADIR}/tessaveril)

install(TARGETS tessaveril RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The data set without its save folder: the build tree's may hold games played in it.
install(DIRECTORY ${CMAKE_BINARY_DIR}/data/ DESTINATION ${TESS_SHARE}
  PATTERN savedata EXCLUDE
  PATTERN .generated EXCLUDE)
install(DIRECTORY ${CMAKE_BINARY_DIR}/dist/savedata DESTINATION ${TESS_SHARE})
install(DIRECTORY ${CMAKE_BINARY_DIR}/dist/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${CMAKE_SOURCE_DIR}/dist/tessaveril.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
set(VERSION ${PROJECT_VERSION})
configure_file(${CMAKE_SOURCE_DIR}/dist/tessaveril.6 ${CMAKE_BINARY_DIR}/tessaveril.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/tessaveril.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_PACKAGE_NAME tessaveril)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tessaveril developers")
set(CPACK_PACKAGE_CONTACT "Tessaveril developers <tessaveril@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D side-scrolling action game")
set(CPACK_PACKAGE_DESCRIPTION
  "A young mage-adventurer walks, jumps, strikes and casts four spells through five
scrolling maps full of monsters. Pictures, sounds, music and levels are all made by the
game's own generator.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links (SDL2 and its image, mixer and ttf parts, libpng, vorbisfile)
# are found by dpkg-shlibdeps; the font the text is drawn in is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
