# X11: the FLTK widget set; the tests on Xvfb, under a window manager, through
# assistive clients, and of the installed tree; the benchmarks.
#
# Every file in this folder is one platform, chosen with -DZUMBEL_PLATFORM=<name>
# (the top CMakeLists.txt picks the default), and defines the same hooks:
#   ZUMBEL_WIDGET_SET                the widget set's library, which the program links
#   zumbel_platform_program(target)  what the program needs here beyond the game and
#                                    its widget set: resources, link options, install rules
#   zumbel_platform_tests()          adds this platform's suites (only when BUILD_TESTING),
#                                    with zumbel_unit_tests() where they are GoogleTest's

# The widget set, and the X tests beside it, speak to the server through Xlib.
find_package(X11 REQUIRED)
add_subdirectory(vcl/fltk)
set(ZUMBEL_WIDGET_SET vcl_fltk)

option(ZUMBEL_BENCH "Build the benchmarks (scripts/bench)" OFF)
if(BUILD_TESTING OR ZUMBEL_BENCH)
  add_subdirectory(tools/xwaits)
endif()
if(ZUMBEL_BENCH)
  add_subdirectory(bench)
endif()

function(zumbel_platform_program target)
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/app/MainIcon.cpp)
  # Loaded, not linked: built with the game so that the build tree's game finds it.
  add_dependencies(${target} zumbel-a11y)
  include(packaging/Install.cmake)
endfunction()

function(zumbel_platform_tests)
  zumbel_unit_tests()
  add_subdirectory(tests/x11)
  add_subdirectory(tests/a11y)
  add_subdirectory(tests/soak)
  add_subdirectory(tests/wm)
  add_subdirectory(tests/install)
  add_subdirectory(fuzz)
endfunction()
