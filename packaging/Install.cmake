# Installs the game the way Debian lays out its games, and packs that tree as a .deb.
include(GNUInstallDirs)

set(ZUMBEL_APP_ID io.github.zumbel.Zumbel)
set(ZUMBEL_DATA ${PROJECT_SOURCE_DIR}/data)

install(TARGETS zumbel RUNTIME DESTINATION games)
install(FILES ${ZUMBEL_DATA}/${ZUMBEL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${ZUMBEL_DATA}/${ZUMBEL_APP_ID}.png
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/32x32/apps)
install(FILES ${ZUMBEL_DATA}/${ZUMBEL_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
install(FILES ${ZUMBEL_DATA}/${ZUMBEL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES ${ZUMBEL_DATA}/zumbel.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "The Zumbel team <zumbel@example.org>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The summary line is the project's DESCRIPTION; this is the text below it.
set(CPACK_PACKAGE_DESCRIPTION "Nine buttons stand in a three-by-three grid, each lying flat or standing
upright. Every button hides a set of buttons that it gives a quarter turn
when pressed; stand all nine upright to win. The game's texts are in
Hungarian.")
include(CPack)
