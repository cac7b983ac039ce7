# What makes Orbutil a program of the system: manual pages, bash completion,
# AppStream metadata, and the Debian package built by CPack (cpack -G DEB).
set(ORB_URL_PROJET "https://orbutil.github.io/" CACHE STRING
    "Home page of the project, ending in /; the AppStream screenshot is orbutil.png under it")
set(ORB_MAINTENEUR "Orbutil <orbutil@users.noreply.github.com>" CACHE STRING "Maintainer of the Debian package")

set(ORB_GENERE ${CMAKE_BINARY_DIR}/systeme)
configure_file(docs/man/orbutil-cli.1.in ${ORB_GENERE}/orbutil-cli.1 @ONLY)
install(FILES ${ORB_GENERE}/orbutil-cli.1 DESTINATION share/man/man1)
install(FILES src/cli/orbutil-cli.bash DESTINATION share/bash-completion/completions RENAME orbutil-cli)
if(ORB_BUILD_GUI)
  configure_file(docs/man/orbutil.1.in ${ORB_GENERE}/orbutil.1 @ONLY)
  configure_file(src/gui/bureau/orbutil.metainfo.xml.in ${ORB_GENERE}/io.github.orbutil.Orbutil.metainfo.xml @ONLY)
  install(FILES ${ORB_GENERE}/orbutil.1 DESTINATION share/man/man1)
  install(FILES ${ORB_GENERE}/io.github.orbutil.Orbutil.metainfo.xml DESTINATION share/metainfo)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orbutil)
set(CPACK_PACKAGE_VERSION ${ORB_VERSION})
set(CPACK_PACKAGE_CONTACT ${ORB_MAINTENEUR})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "companion of the players of the Orbalis strategy game")
set(CPACK_PACKAGE_DESCRIPTION
    "Orbutil reads the turn files of Orbalis, a turn-based space strategy game played by files\n"
    "exchanged with a referee: galaxy map, turn report, order editing, checking and evaluation,\n"
    "charts and exports of the game's history. The package holds the desktop program orbutil\n"
    "and its command-line twin orbutil-cli.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ORB_URL_PROJET})
# The libraries come from the binaries themselves (dpkg-shlibdeps); Qt's
# platform plugins are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "bash-completion, man-db")
set(CPACK_STRIP_FILES ON)
include(CPack)
