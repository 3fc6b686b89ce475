# -DFURROW_FUZZ_ONLY=ON (with FURROW_FUZZ): the layer libraries hold only the sources the fuzz
# program can reach, so the sanitizer build compiles little more than half the game. A source is
# reached when its own header (its first include) is included, directly or through other headers,
# by the fuzz program or by a source reached before. Only the fuzz program links in such a
# build; tools/fuzz.sh builds every source again if a link ever finds one missing.
option(FURROW_FUZZ_ONLY "With FURROW_FUZZ, build only the sources the fuzz program reaches" OFF)

# The tree's own files a file includes (paths from the tree's root).
function(furrow_includes file out)
  file(STRINGS ${CMAKE_SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
  set(found "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" included "${line}")
    if(EXISTS ${CMAKE_SOURCE_DIR}/${included})
      list(APPEND found ${included})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# furrow_fuzz_reach(OUT ROOT...): the layer sources (absolute paths) the ROOT sources reach.
function(furrow_fuzz_reach out)
  file(GLOB_RECURSE candidates RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/platform/*.cpp
    ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/scenes/*.cpp ${CMAKE_SOURCE_DIR}/app/*.cpp)
  set(headers "")
  set(reached "")
  set(todo ${ARGN})
  while(todo)
    # Every header the files to do include, to the end of their includes.
    while(todo)
      list(POP_FRONT todo file)
      furrow_includes(${file} includes)
      foreach(included IN LISTS includes)
        if(NOT included IN_LIST headers)
          list(APPEND headers ${included})
          list(APPEND todo ${included})
        endif()
      endforeach()
    endwhile()
    # The sources whose own header is among them, not reached before, are the next to do.
    foreach(src IN LISTS candidates)
      furrow_includes(${src} includes)
      list(LENGTH includes count)
      if(count GREATER 0)
        list(GET includes 0 own)
        if(own IN_LIST headers)
          list(APPEND reached ${CMAKE_SOURCE_DIR}/${src})
          list(APPEND todo ${src})
        endif()
      endif()
    endforeach()
    list(REMOVE_ITEM candidates ${todo})
  endwhile()
  set(${out} ${reached} PARENT_SCOPE)
endfunction()

if(FURROW_FUZZ AND FURROW_FUZZ_ONLY)
  furrow_fuzz_reach(FURROW_FUZZ_REACHED tools/fuzz/FuzzTargets.cpp tools/fuzz/FuzzMain.cpp)
  list(LENGTH FURROW_FUZZ_REACHED reached_count)
  message(STATUS "The fuzz program reaches ${reached_count} of the game's sources")
endif()
