# The site, for any static host: zumbel-<version>-web.zip, a folder with
# index.html at its root and every other file of the site beside it.
install(DIRECTORY ${ZUMBEL_SITE_DIR}/ DESTINATION .)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_VENDOR "The Zumbel team")
set(CPACK_PACKAGE_FILE_NAME zumbel-${PROJECT_VERSION}-web)
include(CPack)
