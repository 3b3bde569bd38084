# Runs one quality gate as a test: cmake -DGATE=format|tidy ... -P run_gate.cmake
#
#   format: CLANG_FORMAT, SOURCE_DIR, GIT (may be empty). Every .cpp and .hpp
#           file of the source tree must be laid out as .clang-format says:
#           the files git knows and does not ignore, or, outside a git work
#           tree, every such file but those of build trees and hidden
#           directories.
#   tidy:   RUN_CLANG_TIDY, CLANG_TIDY, SOURCE_DIR, BUILD_DIR, JOBS. The checks
#           of .clang-tidy over every file of the build's compile commands
#           that lies in the source tree and outside the build tree; a finding
#           fails the gate.
cmake_minimum_required(VERSION 3.20)

# `path` as a regular expression that matches it literally.
function(literal_regex out path)
  string(REGEX REPLACE "([][.*+?^$(){}|\\\\])" "\\\\\\1" escaped "${path}")
  set(${out} "${escaped}" PARENT_SCOPE)
endfunction()

# The C++ files of the source tree, into `out`.
function(cpp_files out)
  if(GIT)
    execute_process(COMMAND "${GIT}" -c core.quotePath=false ls-files --cached --others
                            --exclude-standard -- "*.cpp" "*.hpp"
                    WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE status
                    OUTPUT_VARIABLE listing ERROR_QUIET)
    # Nothing listed: a tree that git ignores, inside another one's work tree.
    if(status EQUAL 0 AND listing)
      string(REPLACE "\n" ";" listing "${listing}")
      set(files "")
      foreach(file ${listing})
        # A file deleted but not yet out of the index.
        if(EXISTS "${SOURCE_DIR}/${file}")
          list(APPEND files "${file}")
        endif()
      endforeach()
      set(${out} "${files}" PARENT_SCOPE)
      return()
    endif()
  endif()
  file(GLOB_RECURSE files LIST_DIRECTORIES false "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.hpp")
  file(GLOB_RECURSE caches LIST_DIRECTORIES false "${SOURCE_DIR}/*/CMakeCache.txt")
  foreach(cache ${caches})
    get_filename_component(tree "${cache}" DIRECTORY)
    literal_regex(tree "${tree}/")
    list(FILTER files EXCLUDE REGEX "^${tree}")
  endforeach()
  literal_regex(top "${SOURCE_DIR}/")
  list(FILTER files EXCLUDE REGEX "^${top}(.*/)?\\.")
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

if(GATE STREQUAL "format")
  cpp_files(sources)
  list(LENGTH sources count)
  if(count EQUAL 0)
    message(FATAL_ERROR "No C++ file found under ${SOURCE_DIR}")
  endif()
  execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${sources}
                  WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE status
                  OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message("${output}")
    message(FATAL_ERROR "Files differ from their clang-format layout; lay the tree out with\n"
                        "  git ls-files '*.cpp' '*.hpp' | xargs ${CLANG_FORMAT} -i")
  endif()
  message("${count} files laid out as .clang-format says")

elseif(GATE STREQUAL "tidy")
  if(NOT EXISTS "${BUILD_DIR}/compile_commands.json")
    message(FATAL_ERROR "No compile commands in ${BUILD_DIR}")
  endif()
  # The project's own files: the compile commands name no other source, and
  # the headers of other libraries lie outside the source tree.
  literal_regex(top "${SOURCE_DIR}/")
  set(files "^${top}")
  file(RELATIVE_PATH below "${SOURCE_DIR}" "${BUILD_DIR}")
  if(NOT below MATCHES "^\\.\\.")
    literal_regex(below "${below}/")
    set(files "^${top}(?!${below})")
  endif()
  execute_process(COMMAND "${RUN_CLANG_TIDY}" -clang-tidy-binary "${CLANG_TIDY}"
                          -p "${BUILD_DIR}" -j ${JOBS} -quiet -header-filter "^${top}"
                          # The compile commands may hold warning flags only g++ knows.
                          -extra-arg=-Wno-unknown-warning-option "${files}"
                  WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE status
                  OUTPUT_VARIABLE output ERROR_VARIABLE output)
  # run-clang-tidy colours its output and echoes every command; keep the
  # findings only.
  string(ASCII 27 escape)
  string(REGEX REPLACE "${escape}\\[[0-9;]*m" "" output "${output}")
  literal_regex(tidy "${CLANG_TIDY}")
  set(output "\n${output}")
  foreach(noise "${tidy} [^\n]*" "[0-9]+ warnings?( and [0-9]+ errors?)? generated\\."
                "Suppressed [0-9]+ warnings[^\n]*" "Use -header-filter=[^\n]*")
    string(REGEX REPLACE "\n${noise}" "" output "${output}")
  endforeach()
  string(STRIP "${output}" output)
  if(output)
    message("${output}")
  endif()
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "clang-tidy found faults (checks in ${SOURCE_DIR}/.clang-tidy)")
  endif()
  message("No clang-tidy finding")

else()
  message(FATAL_ERROR "Unknown gate '${GATE}'")
endif()
