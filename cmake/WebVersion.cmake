# Writes the page's own files into OUT, stamped with the page's version (run by the web build
# after the program is linked):
#   cmake -DSOURCE=web -DOUT=build-web -DICON_48=<png> -DICON_192=<png> -DICON_512=<png> -P WebVersion.cmake
# The version is a hash of every byte the page is made of: the program (tessaveril.js, .wasm),
# the data set's packs (.data, .stream.data), the page's sources (its modules, js/*.js, included)
# and the icons. index.html and sw.js carry it (@TESS_PAGE_VERSION@), and index.html the SHA-256
# of tessaveril.wasm (@TESS_CODE_HASH@); every import of a module names it too
# (from './x.js?v=...'); version.txt holds it alone. tessaveril.wasm.gz and tessaveril.js.gz are
# the program packed.
file(GLOB modules RELATIVE ${SOURCE} ${SOURCE}/js/*.js)
list(SORT modules)
set(parts "")
foreach(file ${OUT}/tessaveril.js ${OUT}/tessaveril.wasm ${OUT}/tessaveril.data ${OUT}/tessaveril.stream.data
             ${SOURCE}/index.html ${SOURCE}/style.css ${SOURCE}/journal.js ${SOURCE}/page.js ${SOURCE}/sw.js
             ${SOURCE}/manifest.webmanifest ${ICON_48} ${ICON_192} ${ICON_512})
  file(SHA256 ${file} hash)
  string(APPEND parts "${hash}\n")
endforeach()
foreach(name ${modules})
  file(SHA256 ${SOURCE}/${name} hash)
  string(APPEND parts "${name} ${hash}\n")
endforeach()
string(SHA256 version "${parts}")
string(SUBSTRING "${version}" 0 16 TESS_PAGE_VERSION)
# The program's code by its own hash: the page runs no other code than the one it was built with.
file(SHA256 ${OUT}/tessaveril.wasm TESS_CODE_HASH)

# The modules for sw.js to keep (@TESS_PAGE_MODULES@) and for index.html to fetch beside
# page.js (@TESS_PAGE_PRELOADS@), rather than one round trip later when page.js names them.
list(JOIN modules " " TESS_PAGE_MODULES)
set(TESS_PAGE_PRELOADS "")
foreach(name ${modules})
  string(APPEND TESS_PAGE_PRELOADS "<link rel=\"modulepreload\" href=\"${name}?v=${TESS_PAGE_VERSION}\">\n")
endforeach()
string(STRIP "${TESS_PAGE_PRELOADS}" TESS_PAGE_PRELOADS)

configure_file(${SOURCE}/index.html ${OUT}/index.html @ONLY)
configure_file(${SOURCE}/sw.js ${OUT}/sw.js @ONLY)
foreach(name style.css journal.js manifest.webmanifest)
  configure_file(${SOURCE}/${name} ${OUT}/${name} COPYONLY)
endforeach()
# page.js and its modules, each import naming the version (the service worker keeps them by it).
file(REMOVE_RECURSE ${OUT}/js)
foreach(name page.js ${modules})
  file(READ ${SOURCE}/${name} text)
  string(REGEX REPLACE "from '(\\.[^']*\\.js)'" "from '\\1?v=${TESS_PAGE_VERSION}'" text "${text}")
  if(text MATCHES "(import|from)[ \t]*[\"'][^\"'?]*\\.js[\"']")
    message(FATAL_ERROR "${name}: an import the version cannot be put on (write: from './name.js')")
  endif()
  file(WRITE ${OUT}/${name} "${text}")
endforeach()
# The tab's icon small, the home screen's large.
configure_file(${ICON_48} ${OUT}/icons/48.png COPYONLY)
configure_file(${ICON_192} ${OUT}/icons/192.png COPYONLY)
configure_file(${ICON_512} ${OUT}/icons/512.png COPYONLY)
file(WRITE ${OUT}/version.txt "${TESS_PAGE_VERSION}\n")
# The program's code and script packed for the page to unpack (page.js): a third and a quarter of
# their sizes.
foreach(name tessaveril.wasm tessaveril.js)
  execute_process(COMMAND gzip -9 -n -c ${OUT}/${name} OUTPUT_FILE ${OUT}/${name}.gz RESULT_VARIABLE packed)
  if(NOT packed EQUAL 0)
    message(FATAL_ERROR "gzip could not pack ${name}")
  endif()
endforeach()
