# Writes FurrowVersion.cpp, the definitions of app/Version.h: the project version and, in a git
# checkout, the commit. Run at every build; the file is rewritten only when its text changes, and
# only the executables that print the version link it, so a new commit relinks just those.
# Inputs: SOURCE_DIR, OUTPUT, VERSION.
set(commit "")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse --short=10 HEAD
    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(failed)
    set(commit "")
  else()
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" diff-index --quiet HEAD --
      RESULT_VARIABLE dirty ERROR_QUIET)
    if(dirty)
      string(APPEND commit "-modified")
    endif()
  endif()
endif()
set(text "furrow ${VERSION}")
if(commit)
  string(APPEND text " (commit ${commit})")
endif()
set(source "#include \"app/Version.h\"

namespace furrow {

std::string VersionNumber() { return \"${VERSION}\"; }
std::string VersionText() { return \"${text}\"; }

}  // namespace furrow
")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL source)
  file(WRITE "${OUTPUT}" "${source}")
endif()
