# Installing: `cmake --install <build> --prefix <prefix>` puts the game, the headless runner and
# the server in <prefix>/bin, and their content, made sounds and fonts in
# <prefix>/share/quorvell, where the installed executables find them (bundled_files.h); a
# desktop entry and an icon go where desktops look. `cpack` in the build folder makes a .deb.
set(_executables quorvell quorvell-sim)
if(TARGET quorvell-server)
  list(APPEND _executables quorvell-server)
endif()
install(TARGETS ${_executables} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(DIRECTORY ${QUORVELL_CONTENT_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvell/content)
install(DIRECTORY ${QUORVELL_SOUNDS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvell/sounds
        PATTERN ".made" EXCLUDE)

# The interface faces, copied from the fonts the build machine has (the DejaVu fonts).
find_file(QUORVELL_REGULAR_FONT DejaVuSans.ttf
          PATHS /usr/share/fonts/truetype/dejavu /usr/share/fonts/dejavu /usr/share/fonts/TTF
          NO_DEFAULT_PATH)
find_file(QUORVELL_BOLD_FONT DejaVuSans-Bold.ttf
          PATHS /usr/share/fonts/truetype/dejavu /usr/share/fonts/dejavu /usr/share/fonts/TTF
          NO_DEFAULT_PATH)
if(QUORVELL_REGULAR_FONT AND QUORVELL_BOLD_FONT)
  install(FILES ${QUORVELL_REGULAR_FONT} ${QUORVELL_BOLD_FONT}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvell/fonts)
else()
  message(STATUS "DejaVu fonts not found: the installed game uses the system's fonts")
endif()

install(FILES ${CMAKE_SOURCE_DIR}/packaging/quorvell.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/quorvell.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The Debian package: its library dependencies are read from the executables (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvell)
set(CPACK_PACKAGE_VENDOR "Quorvell")
set(CPACK_PACKAGE_CONTACT "Quorvell developers <maintainers@quorvell.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D puzzle game: draw routes and land a fleet of spaceships")
set(CPACK_PACKAGE_INSTALL_DIRECTORY quorvell)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
