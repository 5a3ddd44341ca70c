# The browser: the game compiled by Emscripten (emcmake cmake) into a static site.
# The hooks are described in x11.cmake. The core is built with the same options
# as the rest, which the top file's order allows.

# No exceptions: the browser's cost every call that could pass one on a trip
# through JavaScript, and Asyncify cannot suspend through its own. The layer's
# errors then end the program where they are raised, as they would in the loop.
add_compile_options(-fno-exceptions)
add_link_options(-fno-exceptions)
# A first visit fetches the whole program: optimised for size across all files.
add_compile_options(-flto $<$<CONFIG:MinSizeRel>:-Oz>)
add_link_options(-flto $<$<CONFIG:MinSizeRel>:-Oz>)

set(ZUMBEL_WIDGET_SET vcl_web)
add_subdirectory(vcl/web)

# The site's folder, index.html at its root.
set(ZUMBEL_SITE_DIR ${PROJECT_BINARY_DIR}/site)

function(zumbel_platform_program target)
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sFILESYSTEM=0
    -sDYNAMIC_EXECUTION=0
    # The smaller allocator suits a program that allocates little, and nothing
    # here jumps or needs the older browsers' text decoding.
    -sMALLOC=emmalloc
    -sSUPPORT_LONGJMP=0
    -sTEXTDECODER=2
    # The page hands the runtime no settings, so the glue reads none.
    "-sINCOMING_MODULE_JS_API=[]"
    # main returns after showing the window; the page goes on calling into the game.
    -sEXIT_RUNTIME=0
    # The smallest runtime: the page needs none of the full one's start-up steps.
    # The program is fetched and compiled as it comes in by Streaming.js, not by
    # the runtime's own streaming start: with it, some runtimes' dead-code pass
    # misses the glue's use of the Asyncify exports and drops them.
    -sMINIMAL_RUNTIME=1
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/Streaming.js"
    # The worker is registered from the glue: one request fewer on a first visit.
    "SHELL:--post-js ${PROJECT_SOURCE_DIR}/web/Offline.js"
    # 64-bit values cross as BigInt, with no halves to split and join on either side.
    -sWASM_BIGINT)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
               ${PROJECT_SOURCE_DIR}/web/Streaming.js ${PROJECT_SOURCE_DIR}/web/Offline.js)
  set_target_properties(${target} PROPERTIES
    SUFFIX .js
    RUNTIME_OUTPUT_DIRECTORY ${ZUMBEL_SITE_DIR})
  zumbel_web_site(${target})
  include(${PROJECT_SOURCE_DIR}/packaging/web/Install.cmake)
endfunction()

# The page, its stylesheet and the manifest come from the design and the
# stylesheet's colours: the page holds the window the program takes over.
function(zumbel_web_site target)
  set(source ${PROJECT_SOURCE_DIR}/web)
  find_program(ZUMBEL_PYTHON python3 REQUIRED)
  # The caption line's height is the widget set's; the floating is measured below it.
  set(window_handle ${PROJECT_SOURCE_DIR}/vcl/web/WebWindowHandle.cpp)
  file(READ ${window_handle} text)
  if(NOT text MATCHES "kCaptionHeight = ([0-9]+);")
    message(FATAL_ERROR "No kCaptionHeight in ${window_handle}")
  endif()
  set(caption_height ${CMAKE_MATCH_1})
  # The maskable icon's ground is the window's grey.
  file(READ ${source}/zumbel.css text)
  if(NOT text MATCHES "--face: (#[0-9a-fA-F]+);")
    message(FATAL_ERROR "No --face colour in ${source}/zumbel.css")
  endif()
  set(face ${CMAKE_MATCH_1})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${window_handle}
               ${source}/zumbel.css)
  file(MAKE_DIRECTORY ${ZUMBEL_SITE_DIR})
  configure_file(${source}/early.js ${ZUMBEL_SITE_DIR}/early.js COPYONLY)
  set(texts ${ZUMBEL_SITE_DIR}/index.html ${ZUMBEL_SITE_DIR}/zumbel.css
            ${ZUMBEL_SITE_DIR}/manifest.json)
  add_custom_command(OUTPUT ${texts}
    COMMAND ${ZUMBEL_PYTHON} ${source}/site.py ${PROJECT_SOURCE_DIR}/ui/MainForm.design
            ${caption_height} ${source} ${ZUMBEL_SITE_DIR}
    DEPENDS ${source}/site.py ${PROJECT_SOURCE_DIR}/ui/MainForm.design ${source}/index.html.in
            ${source}/zumbel.css ${source}/manifest.json.in
    COMMENT "Writing the site's page, stylesheet and manifest from the design")

  set(icons ${ZUMBEL_SITE_DIR}/favicon.png ${ZUMBEL_SITE_DIR}/icon-192.png
            ${ZUMBEL_SITE_DIR}/icon-512.png ${ZUMBEL_SITE_DIR}/icon-maskable-512.png)
  add_custom_command(OUTPUT ${icons}
    COMMAND ${ZUMBEL_PYTHON} ${source}/icons.py ${PROJECT_SOURCE_DIR}/ui/MAINICON.xpm
            ${ZUMBEL_SITE_DIR}/favicon.png:32 ${ZUMBEL_SITE_DIR}/icon-192.png:192
            ${ZUMBEL_SITE_DIR}/icon-512.png:512
            ${ZUMBEL_SITE_DIR}/icon-maskable-512.png:512:${face}
    DEPENDS ${source}/icons.py ${PROJECT_SOURCE_DIR}/ui/MAINICON.xpm
    COMMENT "Drawing the site's icons from MAINICON")
  # The worker's cache is named after every other file of the site, so a new build
  # replaces the cache of the old one.
  add_custom_command(OUTPUT ${ZUMBEL_SITE_DIR}/sw.js
    COMMAND ${CMAKE_COMMAND} -DSITE=${ZUMBEL_SITE_DIR} -DTEMPLATE=${source}/sw.js.in
            -P ${source}/Worker.cmake
    DEPENDS ${target} ${icons} ${source}/sw.js.in ${source}/Worker.cmake
            ${texts} ${ZUMBEL_SITE_DIR}/early.js
    COMMENT "Writing the site's service worker")
  add_custom_target(site ALL DEPENDS ${ZUMBEL_SITE_DIR}/sw.js)
endfunction()

function(zumbel_platform_tests)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/web ${PROJECT_BINARY_DIR}/tests/web)
endfunction()
