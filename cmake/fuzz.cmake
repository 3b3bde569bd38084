# The fuzz targets and the gates of the sanitized build (the flags of that
# build are set by cmake/sanitize.cmake, before any target).
#
#   ZOR_FUZZ      builds the libFuzzer targets of fuzz/ (fuzz_argv and
#                 fuzz_plain_text).
#   ZOR_GATES     registers the quality gates as tests (default ON). The
#                 gates of this file, gate.sanitize.* and gate.fuzz.*, make a
#                 nested build of this same tree in sanitized/ under the build
#                 directory, with clang++-14, ZOR_SANITIZE and ZOR_FUZZ and its
#                 own gates off, then run its whole test suite and its fuzz
#                 targets. Without clang++-14 or libFuzzer they are left out,
#                 or the configure fails when ZOR_REQUIRE_GATES is ON.

if(ZOR_FUZZ)
  foreach(name argv plain_text)
    add_executable(fuzz_${name} fuzz/${name}_fuzz.cpp)
    target_link_libraries(fuzz_${name} PRIVATE zor_entry)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  endforeach()
endif()

# The gates. A tool that is missing leaves them out, or stops the configure
# where they are required.
function(zor_fuzz_gates_unavailable why)
  if(ZOR_REQUIRE_GATES)
    message(FATAL_ERROR "sanitizer and fuzz gates: ${why}")
  endif()
  message(STATUS "sanitizer and fuzz gates left out: ${why}")
endfunction()

# Runs the fuzz target fuzz_NAME of the nested build for SECONDS on its seeds
# and dictionary. New inputs go to a corpus in the build tree; the seeds of
# fuzz/ are only read. A finding leaves its input in fuzz-artifacts/ and
# fails the test.
function(zor_add_fuzz_gate name seconds)
  set(fuzz_dir ${CMAKE_SOURCE_DIR}/fuzz)
  set(artifacts ${CMAKE_BINARY_DIR}/fuzz-artifacts)
  set(work_corpus ${CMAKE_BINARY_DIR}/fuzz-corpus/${name})
  file(MAKE_DIRECTORY ${artifacts} ${work_corpus})
  add_test(NAME gate.fuzz.${name}
           COMMAND ${CMAKE_BINARY_DIR}/sanitized/fuzz_${name} -max_total_time=${seconds}
                   -timeout=10 -rss_limit_mb=4096 -dict=${fuzz_dir}/${name}.dict
                   -print_final_stats=1 -artifact_prefix=${artifacts}/${name}-
                   ${work_corpus} ${fuzz_dir}/${name}_corpus)
  set_tests_properties(gate.fuzz.${name} PROPERTIES
    FIXTURES_REQUIRED zor_sanitized_built PROCESSORS 1 TIMEOUT 600 LABELS gate)
endfunction()

function(zor_add_fuzz_gates)
  find_program(ZOR_CLANGXX_14 clang++-14)
  if(NOT ZOR_CLANGXX_14)
    zor_fuzz_gates_unavailable("clang++-14 not found")
    return()
  endif()
  # libFuzzer and the sanitizer runtimes come with clang's runtime package;
  # a probe that links all three shows they are there.
  if(NOT zor_libfuzzer_probe STREQUAL ZOR_CLANGXX_14)
    set(probe_dir ${CMAKE_BINARY_DIR}/libfuzzer-probe)
    file(WRITE ${probe_dir}/probe.cpp
         "#include <cstddef>\n#include <cstdint>\n"
         "extern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }\n")
    execute_process(
      COMMAND ${ZOR_CLANGXX_14} -fsanitize=fuzzer,address,undefined probe.cpp -o probe
      WORKING_DIRECTORY ${probe_dir}
      RESULT_VARIABLE probe_status OUTPUT_QUIET ERROR_QUIET)
    if(NOT probe_status EQUAL 0)
      zor_fuzz_gates_unavailable("clang++-14 cannot link libFuzzer with the sanitizers")
      return()
    endif()
    set(zor_libfuzzer_probe ${ZOR_CLANGXX_14} CACHE INTERNAL "clang++ that links libFuzzer")
  endif()

  set(nested ${CMAKE_BINARY_DIR}/sanitized)
  add_test(NAME gate.sanitize.configure
           COMMAND ${CMAKE_COMMAND} -S ${CMAKE_SOURCE_DIR} -B ${nested} -G ${CMAKE_GENERATOR}
                   -DCMAKE_CXX_COMPILER=${ZOR_CLANGXX_14} -DCMAKE_BUILD_TYPE=RelWithDebInfo
                   -DZOR_STATIC=OFF -DZOR_SANITIZE=ON -DZOR_FUZZ=ON
                   -DZOR_GATES=OFF -DZOR_REQUIRE_GATES=OFF
                   -DZOR_WARNINGS_AS_ERRORS=${ZOR_WARNINGS_AS_ERRORS})
  set_tests_properties(gate.sanitize.configure PROPERTIES FIXTURES_SETUP zor_sanitized_configured
                                                   LABELS gate)

  add_test(NAME gate.sanitize.build COMMAND ${CMAKE_COMMAND} --build ${nested})
  set_tests_properties(gate.sanitize.build PROPERTIES
    FIXTURES_REQUIRED zor_sanitized_configured FIXTURES_SETUP zor_sanitized_built
    PROCESSORS 8 TIMEOUT 1200 LABELS gate)

  # The nested suite takes seven cores, the fuzz runs the eighth.
  add_test(NAME gate.sanitize.tests
           COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${nested} --output-on-failure -j7
                   --no-tests=error)
  set_tests_properties(gate.sanitize.tests PROPERTIES
    FIXTURES_REQUIRED zor_sanitized_built PROCESSORS 7 TIMEOUT 900 LABELS gate)

  zor_add_fuzz_gate(argv 60)
  zor_add_fuzz_gate(plain_text 10)
endfunction()

if(ZOR_GATES AND ZOR_BUILD_TESTS)
  zor_add_fuzz_gates()
endif()
