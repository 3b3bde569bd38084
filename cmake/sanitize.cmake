# Sanitizer and fuzzing builds. Included before any target is defined, so
# that the flags reach every target of every directory, the tests' too.
#
#   ZOR_SANITIZE  builds every target with AddressSanitizer and
#                 UndefinedBehaviorSanitizer; a finding ends the program (no
#                 recovery). Needs a dynamic link: -DZOR_STATIC=OFF.
#   ZOR_FUZZ      instruments every target for libFuzzer and builds the fuzz
#                 targets of fuzz/ (cmake/fuzz.cmake). Needs clang and
#                 ZOR_SANITIZE.

include(${CMAKE_CURRENT_LIST_DIR}/targets.cmake)

option(ZOR_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(ZOR_FUZZ "Build the libFuzzer targets (clang, with ZOR_SANITIZE)" OFF)

if(ZOR_SANITIZE)
  if(ZOR_STATIC)
    message(FATAL_ERROR "ZOR_SANITIZE needs a dynamic link: configure with -DZOR_STATIC=OFF")
  endif()
  string(APPEND CMAKE_CXX_FLAGS
         " -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer")
  string(APPEND CMAKE_EXE_LINKER_FLAGS " -fsanitize=address,undefined")
endif()

if(ZOR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang" OR NOT ZOR_SANITIZE)
    message(FATAL_ERROR "ZOR_FUZZ needs clang and ZOR_SANITIZE")
  endif()
  string(APPEND CMAKE_CXX_FLAGS " -fsanitize=fuzzer-no-link")
endif()

# Every program of a sanitizer build carries the options that a finding
# needs (fuzz/sanitizer_options.cpp). The call waits for the end of the top
# directory, so that it reaches the programs of every directory.
function(zor_add_sanitizer_options)
  zor_targets_below(${CMAKE_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/sanitizer_options.cpp)
    endif()
  endforeach()
endfunction()
if(ZOR_SANITIZE)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL zor_add_sanitizer_options)
endif()
