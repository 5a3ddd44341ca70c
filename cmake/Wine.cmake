# The Windows build's tests run under Wine, in a prefix of their own inside the
# build tree (scripts/wine-run), on the display the test command starts.
set(ZUMBEL_WINE_RUN ${PROJECT_SOURCE_DIR}/scripts/wine-run ${CMAKE_BINARY_DIR}/wine)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ZUMBEL_WINE_RUN})

# Debian's GoogleTest sources, built with the cross compiler like the rest.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
