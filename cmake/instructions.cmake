# The instruction gate: one test per road of zor, gate.instructions.<road>,
# that runs the built zor and the trivial program with the road's arguments
# and an empty environment under valgrind's callgrind, and fails when zor's
# own instructions (its count less the trivial program's) pass the road's
# limit, or when zor ends with another status than the road's. A completion
# script's limit is per byte of the script. Callgrind's counts are the same
# from run to run, where wall time is not. The limits are those of the static
# Release build, so other builds leave the gate out.

if(NOT ZOR_GATES OR NOT ZOR_BUILD_TESTS)
  return()
endif()
if(NOT ZOR_STATIC OR NOT CMAKE_BUILD_TYPE STREQUAL "Release")
  message(STATUS "gate.instructions left out: its limits are for the static Release build")
  return()
endif()
find_program(ZOR_VALGRIND valgrind)
# The runs get an empty environment through env -i.
find_program(ZOR_ENV env)
if(NOT ZOR_VALGRIND OR NOT ZOR_ENV)
  if(ZOR_REQUIRE_GATES)
    message(FATAL_ERROR "valgrind and env are required for the instruction gate")
  endif()
  message(STATUS "valgrind or env not found: the gate.instructions tests are left out")
  return()
endif()

# One road: its name, zor's arguments (separated by blanks), zor's exit
# status, and its limit: LIMIT and a number of own instructions, or PER_BYTE
# and a number of own instructions per byte of standard output.
function(zor_instruction_gate road arguments status kind limit)
  add_test(NAME gate.instructions.${road}
           COMMAND ${CMAKE_COMMAND} -DVALGRIND=${ZOR_VALGRIND} -DENV=${ZOR_ENV}
                   -DZOR=$<TARGET_FILE:zor> -DTRIVIAL=$<TARGET_FILE:trivial> "-DARGS=${arguments}"
                   -DSTATUS=${status} -D${kind}=${limit}
                   -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/instructions/${road}
                   -P ${CMAKE_CURRENT_LIST_DIR}/count_instructions.cmake)
  set_tests_properties(gate.instructions.${road} PROPERTIES LABELS gate)
endfunction()

zor_instruction_gate(version "-V" 0 LIMIT 25000)
zor_instruction_gate(lock "lock" 2 LIMIT 60000)
zor_instruction_gate(lock_help "lock -h" 0 LIMIT 60000)
zor_instruction_gate(statu "statu" 2 LIMIT 60000)
zor_instruction_gate(verdict_add "verdict add 42 --kind superseded --reason dup" 2 LIMIT 60000)
zor_instruction_gate(help "--help" 0 LIMIT 120000)
# A script is written once per install or per shell start.
foreach(shell bash elvish fish powershell zsh)
  zor_instruction_gate(completions_${shell} "completions ${shell}" 0 PER_BYTE 25)
endforeach()
