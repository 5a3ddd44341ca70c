# Writes the site's service worker from TEMPLATE into SITE, naming its cache
# after the contents of every other file of the site.
# Usage: cmake -DSITE=dir -DTEMPLATE=sw.js.in -P Worker.cmake
file(GLOB files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(sums "")
set(quoted "")
foreach(name IN LISTS files)
  file(SHA256 ${SITE}/${name} sum)
  string(APPEND sums "${name} ${sum}\n")
  list(APPEND quoted "'${name}'")
endforeach()
string(SHA256 build "${sums}")
string(SUBSTRING ${build} 0 16 ZUMBEL_BUILD)
list(JOIN quoted ", " ZUMBEL_FILES)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
