# Compiler warnings of every target, and the format and tidy gates.

# --- Warnings ---------------------------------------------------------------

option(ZOR_WARNINGS_AS_ERRORS "Turn the compiler warnings of zor's own code into errors"
       ${ZOR_REQUIRE_GATES})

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
function(zor_warn_every_target dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|(STATIC|SHARED|MODULE|OBJECT)_LIBRARY)$")
      target_link_libraries(${target} PRIVATE $<BUILD_INTERFACE:zor_warnings>)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    zor_warn_every_target(${subdir})
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL zor_warn_every_target ${CMAKE_SOURCE_DIR})

