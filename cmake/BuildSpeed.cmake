# Faster whole-tree builds (CI, a fresh checkout): the heavy headers precompiled once a target,
# and the layer libraries and test programs compiled as a few combined sources. Both are off by
# default, so an edit recompiles just its own file and the compiler cache keeps hitting; .ci/run
# turns them on.
option(FURROW_PCH "Precompile the heavy headers once a target" OFF)
option(FURROW_UNITY "Compile the layer libraries and test programs as combined sources" OFF)
set(FURROW_UNITY_BATCH 16 CACHE STRING "Sources in one combined source of a unity build")

# A static library's sources compile without waiting for the libraries it links (only the
# programs' links wait), so the layers build side by side.
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

# The standard library headers most files include, and the JSON reader the content files use.
set(FURROW_PCH_HEADERS <algorithm> <array> <chrono> <cmath> <cstdint> <cstdlib> <filesystem>
  <fstream> <functional> <map> <memory> <mutex> <optional> <set> <sstream> <string>
  <unordered_map> <utility> <vector> <nlohmann/json.hpp>)
set(FURROW_TEST_PCH_HEADERS ${FURROW_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)

# furrow_fast_build(TARGET [UNITY] HEADERS...): precompiles HEADERS for TARGET and, with UNITY,
# lets it be a unity build.
function(furrow_fast_build target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "UNITY" "" "")
  if(FURROW_PCH)
    target_precompile_headers(${target} PRIVATE ${arg_UNPARSED_ARGUMENTS})
  endif()
  if(FURROW_UNITY AND arg_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
      UNITY_BUILD_BATCH_SIZE ${FURROW_UNITY_BATCH})
  endif()
endfunction()

# GCC 12 checks the inlined libstdc++ string copies of a precompiled header as if they were the
# project's own and reports -Wstringop-overflow and -Warray-bounds falsely there (as it does
# -Wrestrict, see the warnings above); both stay on in the build without precompiled headers.
if(FURROW_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND FURROW_WARNINGS -Wno-stringop-overflow -Wno-array-bounds)
endif()
