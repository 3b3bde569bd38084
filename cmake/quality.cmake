# Compiler warnings of every target, and the format and tidy gates.

# --- Warnings ---------------------------------------------------------------

add_library(zor_warnings INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # clang's -Wshadow leaves out fields and captures, which g++'s covers;
  # its -Wextra leaves out the fallthrough warning, which g++'s has.
  target_compile_options(zor_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow-all
                         -Wconversion -Wsign-conversion -Wimplicit-fallthrough)
elseif(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(zor_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow
                         -Wconversion -Wsign-conversion)
endif()
if(ZOR_WARNINGS_AS_ERRORS)
  target_compile_options(zor_warnings INTERFACE -Werror)
endif()

# Every target that compiles code, in this directory and the ones below it,
# gets the warnings; the link is for the build only, so that nothing installed
# or exported asks for the target. The call waits for the end of the top
# directory, so that targets defined after this file get them too.
include(${CMAKE_CURRENT_LIST_DIR}/targets.cmake)
function(zor_warn_every_target)
  zor_targets_below(${CMAKE_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|(STATIC|SHARED|MODULE|OBJECT)_LIBRARY)$")
      target_link_libraries(${target} PRIVATE $<BUILD_INTERFACE:zor_warnings>)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL zor_warn_every_target)

# --- Format and tidy gates --------------------------------------------------
#
# Two tests, run by ctest with the others: gate.format checks that every C++
# file of the source tree is laid out as .clang-format says, gate.tidy runs
# the checks of .clang-tidy over every file of the compile commands of this
# build. A missing tool leaves its gate out, unless the gates are required.

# Finds a gate's tool into `var`; gives whether it was found.
function(zor_gate_tool var gate)
  find_program(${var} NAMES ${ARGN})
  string(REPLACE ";" ", " names "${ARGN}")
  if(${var})
    set(${var}_found ON PARENT_SCOPE)
  elseif(ZOR_REQUIRE_GATES)
    message(FATAL_ERROR "The ${gate} gate needs one of: ${names} (ZOR_REQUIRE_GATES is on)")
  else()
    message(STATUS "The ${gate} gate is left out: none of ${names} was found")
    set(${var}_found OFF PARENT_SCOPE)
  endif()
endfunction()

if(ZOR_GATES AND ZOR_BUILD_TESTS)
  # The tree is laid out by clang-format 14; other versions lay out a few
  # constructs differently.
  zor_gate_tool(ZOR_CLANG_FORMAT format clang-format-14 clang-format)
  if(ZOR_CLANG_FORMAT_found)
    # git, where there is one, tells the project's files from others.
    find_package(Git QUIET)
    add_test(NAME gate.format
             COMMAND ${CMAKE_COMMAND} -DGATE=format -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                     -DCLANG_FORMAT=${ZOR_CLANG_FORMAT} -DGIT=${GIT_EXECUTABLE}
                     -P ${CMAKE_CURRENT_LIST_DIR}/run_gate.cmake)
    set_tests_properties(gate.format PROPERTIES LABELS gate)
  endif()
endif()

if(ZOR_GATES AND ZOR_BUILD_TESTS)
  zor_gate_tool(ZOR_CLANG_TIDY tidy clang-tidy-14 clang-tidy)
  zor_gate_tool(ZOR_RUN_CLANG_TIDY tidy run-clang-tidy-14 run-clang-tidy)
  if(ZOR_CLANG_TIDY_found AND ZOR_RUN_CLANG_TIDY_found)
    # The files run in parallel, one per core; ctest counts the gate as
    # that many tests, so that it does not slow the timed shell tests.
    cmake_host_system_information(RESULT zor_tidy_jobs QUERY NUMBER_OF_LOGICAL_CORES)
    add_test(NAME gate.tidy
             COMMAND ${CMAKE_COMMAND} -DGATE=tidy -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                     -DBUILD_DIR=${CMAKE_BINARY_DIR} -DJOBS=${zor_tidy_jobs}
                     -DCLANG_TIDY=${ZOR_CLANG_TIDY} -DRUN_CLANG_TIDY=${ZOR_RUN_CLANG_TIDY}
                     -P ${CMAKE_CURRENT_LIST_DIR}/run_gate.cmake)
    set_tests_properties(gate.tidy PROPERTIES PROCESSORS ${zor_tidy_jobs} TIMEOUT 900 LABELS gate)
  endif()
endif()
