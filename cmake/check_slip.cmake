# Compiles one declaration with a slip in it, which must fail: the first
# error must say what is wrong in the words its file expects, and with g++
# the note after it must name the culprit.
#
#   cmake -DCOMPILER=... -DCOMPILER_ID=GNU|Clang -DSOURCE=file.cpp
#         -DINCLUDE_DIR=... -P check_slip.cmake
#
# The file says what it expects in its first lines:
#   // expect: <words of the first error>
#   // culprit: <the name the note shows, in double quotes>
cmake_minimum_required(VERSION 3.20)

file(STRINGS "${SOURCE}" expect_line REGEX "^// expect: " LIMIT_COUNT 1)
file(STRINGS "${SOURCE}" culprit_line REGEX "^// culprit: " LIMIT_COUNT 1)
string(REGEX REPLACE "^// expect: " "" expected "${expect_line}")
string(REGEX REPLACE "^// culprit: " "" culprit "${culprit_line}")
if(expected STREQUAL "" OR culprit STREQUAL "")
  message(FATAL_ERROR "${SOURCE} says neither what it expects nor its culprit")
endif()

execute_process(
  COMMAND "${COMPILER}" -std=c++20 -fsyntax-only -fno-diagnostics-color -I "${INCLUDE_DIR}"
          "${SOURCE}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0)
  message(FATAL_ERROR "the slip compiled")
endif()

string(REPLACE "\n" ";" lines "${out}${err}")
set(first_error "")
set(note_after "")
foreach(line IN LISTS lines)
  if(first_error STREQUAL "")
    if(line MATCHES "error: ")
      set(first_error "${line}")
    endif()
  elseif(line MATCHES "note: ")
    set(note_after "${line}")
    break()
  elseif(line MATCHES "error: ")
    break()
  endif()
endforeach()

string(FIND "${first_error}" "${expected}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the first error does not say \"${expected}\":\n${first_error}\n\n${out}${err}")
endif()
# clang shows the culprit's characters as numbers; g++ spells them.
if(COMPILER_ID STREQUAL "GNU")
  string(FIND "${note_after}" "${culprit}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the note after the first error does not name ${culprit}:\n${note_after}")
  endif()
endif()
message(STATUS "${first_error}")
message(STATUS "${note_after}")
