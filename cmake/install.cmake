# Installing zor and its completion scripts; the valgrind gate.

include(GNUInstallDirs)

install(TARGETS zor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The completion scripts are written at build time by the zor just built, so
# they always match its command tree. Each goes where its shell looks for
# completions under the prefix; elvish and PowerShell have no such place and
# get one of zor's own, which their start-up files load.
set(zor_completion_dir ${CMAKE_CURRENT_BINARY_DIR}/completions)
file(MAKE_DIRECTORY ${zor_completion_dir})
set(zor_completion_scripts)

function(zor_completion_script shell file destination)
  set(script ${zor_completion_dir}/${file})
  add_custom_command(
    OUTPUT ${script}
    COMMAND zor completions ${shell} > ${script}
    DEPENDS zor
    COMMENT "Writing the ${shell} completion script"
    VERBATIM)
  install(FILES ${script} DESTINATION ${destination})
  set(zor_completion_scripts ${zor_completion_scripts} ${script} PARENT_SCOPE)
endfunction()

zor_completion_script(bash zor ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
zor_completion_script(zsh _zor ${CMAKE_INSTALL_DATADIR}/zsh/site-functions)
zor_completion_script(fish zor.fish ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
zor_completion_script(elvish zor.elv ${CMAKE_INSTALL_DATADIR}/zor/completions)
zor_completion_script(powershell zor.ps1 ${CMAKE_INSTALL_DATADIR}/zor/completions)
add_custom_target(zor_completion_scripts ALL DEPENDS ${zor_completion_scripts})

if(NOT ZOR_BUILD_TESTS)
  return()
endif()

# `cmake --install` of this build into a temporary prefix: every file in its
# place, the scripts as the built zor writes them, and the installed zor runs.
add_executable(zor_install_tests tests/install/install_test.cpp tests/e2e/run_zor.cpp)
target_include_directories(zor_install_tests PRIVATE tests/e2e)
target_link_libraries(zor_install_tests PRIVATE GTest::gtest_main zor_test_compile)
target_compile_definitions(
  zor_install_tests PRIVATE ZOR_BINARY="$<TARGET_FILE:zor>" ZOR_CMAKE_COMMAND="${CMAKE_COMMAND}"
                            ZOR_BUILD_DIR="${CMAKE_BINARY_DIR}")
add_dependencies(zor_install_tests zor zor_completion_scripts)
zor_discover_tests(zor_install_tests "install.")

# The valgrind gate: whole runs of zor under memcheck, one per road, each
# failing on any memory error or leaked block and on a status other than its
# road's. Memcheck needs a dynamically linked program, so a static zor gets a
# dynamic twin built from the same libraries. It cannot watch a sanitized
# program, so builds without the gates (the nested sanitized one) leave it out.
if(NOT ZOR_GATES)
  return()
endif()
find_program(ZOR_VALGRIND valgrind)
if(NOT ZOR_VALGRIND)
  if(ZOR_REQUIRE_GATES)
    message(FATAL_ERROR "valgrind is required for the valgrind gate but was not found")
  endif()
  message(STATUS "valgrind not found: the gate.valgrind tests are left out")
  return()
endif()

if(ZOR_STATIC)
  add_executable(zor_dynamic zor-cli/src/main.cpp)
  target_link_libraries(zor_dynamic PRIVATE zor_entry)
  # Named zor like the real one, so that its texts are the same.
  set_target_properties(zor_dynamic PROPERTIES OUTPUT_NAME zor RUNTIME_OUTPUT_DIRECTORY
                                                               ${CMAKE_CURRENT_BINARY_DIR}/dynamic)
  set(zor_memcheck_target zor_dynamic)
else()
  set(zor_memcheck_target zor)
endif()

add_executable(zor_memcheck_tests tests/valgrind/memcheck_test.cpp tests/e2e/run_zor.cpp)
target_include_directories(zor_memcheck_tests PRIVATE tests/e2e)
target_link_libraries(zor_memcheck_tests PRIVATE GTest::gtest_main zor_test_compile)
target_compile_definitions(
  zor_memcheck_tests PRIVATE ZOR_BINARY="$<TARGET_FILE:${zor_memcheck_target}>"
                             ZOR_VALGRIND="${ZOR_VALGRIND}")
add_dependencies(zor_memcheck_tests ${zor_memcheck_target})
gtest_discover_tests(zor_memcheck_tests TEST_PREFIX "gate.valgrind." DISCOVERY_MODE PRE_TEST
                     NO_PRETTY_VALUES PROPERTIES LABELS gate)
