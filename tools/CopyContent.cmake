# Copies the authored content folders into the game folder at build time, so a
# new file under content/ needs no re-run of CMake.
file(GLOB entries LIST_DIRECTORIES true "${SRC}/*")
foreach(e IN LISTS entries)
  if(IS_DIRECTORY "${e}")
    get_filename_component(name "${e}" NAME)
    file(COPY "${e}" DESTINATION "${DST}")
  endif()
endforeach()
