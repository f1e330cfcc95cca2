# Installing: the program with its program folder under lib/pelto-browser, a command in bin, the
# desktop entry and the icon where the desktop looks for them; CPack makes a Debian package of it.
include(GNUInstallDirs)

set(PELTO_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/pelto-browser)
install(TARGETS pelto-browser RUNTIME DESTINATION ${PELTO_INSTALL_PROGRAM_DIR})
# Lang/, Skins/, Help/ and the blocked-popup sound sit beside the executable.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/program/ DESTINATION ${PELTO_INSTALL_PROGRAM_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/pelto-browser.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/pelto-browser.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The command on the path is a relative link, so the tree works wherever it is put; the program
# finds its folder through the link.
file(RELATIVE_PATH PELTO_LINK_TARGET /${CMAKE_INSTALL_BINDIR} /${PELTO_INSTALL_PROGRAM_DIR}/pelto-browser)
install(CODE "
  set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(MAKE_DIRECTORY \"\${bin}\")
  file(CREATE_LINK \"${PELTO_LINK_TARGET}\" \"\${bin}/pelto-browser\" SYMBOLIC)
  message(STATUS \"Installing: \${bin}/pelto-browser -> ${PELTO_LINK_TARGET}\")
")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelto-browser)
set(CPACK_PACKAGE_VENDOR "Pelto Browser")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Web browser that shows many pages in one window")
set(CPACK_PACKAGE_CONTACT "Pelto Browser developers <pelto-browser@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
# The libraries the program links decide the dependencies; the engine's helper process and
# its resources come with the web engine's own package, which is named too.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6webenginecore6-bin")
set(CPACK_STRIP_FILES ON)
include(CPack)
