# Writes the page's own files into OUT, stamped with the page's version (run by the web build
# after the program is linked):
#   cmake -DSOURCE=web -DOUT=build-web -DICON_192=<png> -DICON_512=<png> -P WebVersion.cmake
# The version is a hash of every byte the page is made of: the program (tessaveril.js, .wasm,
# .data), the page's sources and the icons. index.html and sw.js carry it (@TESS_PAGE_VERSION@),
# and index.html the SHA-256 of tessaveril.wasm (@TESS_CODE_HASH@);
# version.txt holds it alone. tessaveril.wasm.gz is the code packed.
set(parts "")
foreach(file ${OUT}/tessaveril.js ${OUT}/tessaveril.wasm ${OUT}/tessaveril.data
             ${SOURCE}/index.html ${SOURCE}/style.css ${SOURCE}/journal.js ${SOURCE}/page.js ${SOURCE}/sw.js
             ${SOURCE}/manifest.webmanifest ${ICON_192} ${ICON_512})
  file(SHA256 ${file} hash)
  string(APPEND parts "${hash}\n")
endforeach()
string(SHA256 version "${parts}")
string(SUBSTRING "${version}" 0 16 TESS_PAGE_VERSION)
# The program's code by its own hash: the page runs no other code than the one it was built with.
file(SHA256 ${OUT}/tessaveril.wasm TESS_CODE_HASH)

configure_file(${SOURCE}/index.html ${OUT}/index.html @ONLY)
configure_file(${SOURCE}/sw.js ${OUT}/sw.js @ONLY)
foreach(name style.css journal.js page.js manifest.webmanifest)
  configure_file(${SOURCE}/${name} ${OUT}/${name} COPYONLY)
endforeach()
configure_file(${ICON_192} ${OUT}/icons/192.png COPYONLY)
configure_file(${ICON_512} ${OUT}/icons/512.png COPYONLY)
file(WRITE ${OUT}/version.txt "${TESS_PAGE_VERSION}\n")
# The program's code packed for the page to unpack (page.js), a third of its size.
execute_process(COMMAND gzip -9 -n -c ${OUT}/tessaveril.wasm OUTPUT_FILE ${OUT}/tessaveril.wasm.gz
                RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "gzip could not pack tessaveril.wasm")
endif()
