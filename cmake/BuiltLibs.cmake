# The libraries that tools/web/build-libs.sh and tools/windows/build-libs.sh build from Debian's
# sources (one list, tools/lib-recipes.sh), taken from the folder they were built into:
#   tess_built_libs(TARGET FOLDER KIND SCRIPT)
# makes the INTERFACE library TARGET of their headers and archives; KIND names the set in the
# messages ("web", "Windows"), SCRIPT the script that builds it.
function(tess_built_libs target folder kind script)
  if(NOT EXISTS "${folder}/READY")
    message(FATAL_ERROR "The ${kind} libraries are not in ${folder}: build them first with "
                        "${script} ${folder}")
  endif()
  add_library(${target} INTERFACE)
  target_include_directories(${target} SYSTEM INTERFACE "${folder}/include/SDL2" "${folder}/include")
  # Every archive by its full path, users before what they use, as GNU ld reads archives once
  # each in their order (wasm-ld resolves between them in any order).
  foreach(lib SDL2_mixer SDL2_ttf SDL2_image SDL2 vorbisfile vorbis ogg harfbuzz freetype png16 jpeg z)
    set(archive "${folder}/lib/lib${lib}.a")
    if(NOT EXISTS "${archive}")
      message(FATAL_ERROR "${archive} is missing: rebuild the ${kind} libraries (remove ${folder})")
    endif()
    target_link_libraries(${target} INTERFACE "${archive}")
  endforeach()
endfunction()
