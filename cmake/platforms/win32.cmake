# Windows: the Win32 widget set, cross-built with cmake/mingw-w64.cmake; the tests
# run under Wine, the download is packed by CPack. The hooks are described in x11.cmake.

# The tests run under Wine, in a prefix of their own inside the build tree
# (scripts/wine-run), on the display the test command starts.
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/wine-run ${CMAKE_BINARY_DIR}/wine)

add_subdirectory(vcl/win32)
set(ZUMBEL_WIDGET_SET vcl_win32)
# The resources: the program's and the Windows tests' alike.
add_subdirectory(app/win32)
# The empty window that the Windows start-up benchmark (scripts/bench) compares with.
add_subdirectory(bench/win32)

function(zumbel_platform_program target)
  # A GUI program: no console window. The icon comes with the resources.
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
  target_link_libraries(${target} PRIVATE zumbel_resources)
  # Sections on page bounds in the file, so Wine maps them rather than reading
  # them in at start; the 5 MB of debug information then costs no start-up time.
  target_link_options(${target} PRIVATE -Wl,--file-alignment=4096)
  include(packaging/windows/Install.cmake)
endfunction()

function(zumbel_platform_tests)
  zumbel_unit_tests()
  add_subdirectory(tests/win32)
  add_subdirectory(tests/win32-install)
endfunction()
