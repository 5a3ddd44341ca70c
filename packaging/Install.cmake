# Installs the game the way Debian lays out its games, and packs that tree as a .deb.
include(GNUInstallDirs)

set(ZUMBEL_APP_ID io.github.zumbel.Zumbel)
set(ZUMBEL_DATA ${PROJECT_SOURCE_DIR}/data)
set(ZUMBEL_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(ZUMBEL_GENERATED ${PROJECT_BINARY_DIR}/packaging)
set(CPACK_PACKAGE_CONTACT "The Zumbel team <zumbel@example.org>")

# At the highest level and without name or time stamp, as Debian wants its
# pages and changelogs. Made when configuring, so that any install finds them.
function(zumbel_gzip source target)
  execute_process(COMMAND gzip -9nc INPUT_FILE ${source} OUTPUT_FILE ${target}
                  COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()
file(MAKE_DIRECTORY ${ZUMBEL_GENERATED})
zumbel_gzip(${ZUMBEL_DATA}/zumbel.6 ${ZUMBEL_GENERATED}/zumbel.6.gz)
zumbel_gzip(${ZUMBEL_PACKAGING}/changelog ${ZUMBEL_GENERATED}/changelog.gz)

# The machine-readable copyright is made from LICENSE, so the two cannot drift apart.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE license_lines)
list(FILTER license_lines INCLUDE REGEX "^Copyright \\(c\\) ")
string(REGEX REPLACE "^Copyright \\(c\\) " "" ZUMBEL_COPYRIGHT "${license_lines}")
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(REGEX REPLACE ".*\n\n(Permission)" "\\1" license "${license}")
string(STRIP "${license}" license)
string(REPLACE "\n\n" "\n.\n" license "${license}")
string(REPLACE "\n" "\n " ZUMBEL_LICENSE_TEXT " ${license}")
configure_file(${ZUMBEL_PACKAGING}/copyright.in ${ZUMBEL_GENERATED}/copyright @ONLY)

install(TARGETS zumbel RUNTIME DESTINATION games)
install(FILES ${ZUMBEL_DATA}/${ZUMBEL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${ZUMBEL_DATA}/${ZUMBEL_APP_ID}.png
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/32x32/apps)
install(FILES ${ZUMBEL_DATA}/${ZUMBEL_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
install(FILES ${ZUMBEL_DATA}/${ZUMBEL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES ${ZUMBEL_GENERATED}/zumbel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${ZUMBEL_GENERATED}/changelog.gz ${ZUMBEL_GENERATED}/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://zumbel.github.io/)
# Debian's synopsis: a phrase that follows the package name in a list, no article.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game of turning nine tiles upright")
set(CPACK_PACKAGE_DESCRIPTION "Nine tiles stand in a three-by-three grid, each lying flat or standing
upright. Every tile hides a set of tiles that it gives a quarter turn when
clicked; stand all nine upright to win. A new game can be dealt at any time.

The game is played in one small window with the mouse or the keyboard. Its
texts are in Hungarian.")
include(CPack)
