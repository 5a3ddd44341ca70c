# Installs the game the way Debian lays out its games; debian/ packs the same tree.
include(GNUInstallDirs)

set(ZUMBEL_APP_ID io.github.zumbel.Zumbel)
set(ZUMBEL_DATA ${PROJECT_SOURCE_DIR}/data)
set(ZUMBEL_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(ZUMBEL_GENERATED ${PROJECT_BINARY_DIR}/packaging)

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
# One machine-readable copyright for both installs, checked against LICENSE by a test.
install(FILES ${ZUMBEL_GENERATED}/changelog.gz ${PROJECT_SOURCE_DIR}/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
