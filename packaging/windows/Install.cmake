# Installs the Windows build as one folder (the program, its README and licence) and
# packs that folder twice: as zumbel-<version>-win64.zip, and as an installer that
# needs no administrator (our own NSIS template beside this file).

# Older Notepads show a text with bare line feeds as one long line.
set(ZUMBEL_WINDOWS_TEXTS ${CMAKE_CURRENT_BINARY_DIR}/windows-texts)
function(zumbel_windows_text source target)
  file(READ ${PROJECT_SOURCE_DIR}/${source} content)
  string(REPLACE "\r\n" "\n" content "${content}")
  string(REPLACE "\n" "\r\n" content "${content}")
  file(WRITE ${ZUMBEL_WINDOWS_TEXTS}/${target} "${content}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${source})
endfunction()
zumbel_windows_text(README.md README.txt)
zumbel_windows_text(LICENSE LICENSE.txt)

install(TARGETS zumbel RUNTIME DESTINATION .)
install(FILES ${ZUMBEL_WINDOWS_TEXTS}/README.txt ${ZUMBEL_WINDOWS_TEXTS}/LICENSE.txt DESTINATION .)

# The installer shows the game's own icon; the resources' folder makes it at build time.
get_directory_property(ZUMBEL_INSTALLER_ICON DIRECTORY ${PROJECT_SOURCE_DIR}/app/win32
  DEFINITION ZUMBEL_ICON)
if(NOT ZUMBEL_INSTALLER_ICON)
  message(FATAL_ERROR "app/win32 must come before packaging/windows: it makes the icon")
endif()

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_VENDOR "The Zumbel team")
set(CPACK_PACKAGE_FILE_NAME zumbel-${PROJECT_VERSION}-win64)
set(CPACK_STRIP_FILES ON)
# What the Start menu and the installed-programs list call the game: its window's title.
set(CPACK_NSIS_DISPLAY_NAME "Zumbel játék")
set(CPACK_PACKAGE_INSTALL_DIRECTORY zumbel)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY zumbel)
set(CPACK_NSIS_MUI_ICON ${ZUMBEL_INSTALLER_ICON})
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
# CPack looks for NSIS.template.in here before its own.
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
include(CPack)
