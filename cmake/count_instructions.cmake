# One road of the instruction gate (see instructions.cmake):
#   cmake -DVALGRIND=... -DENV=... -DZOR=... -DTRIVIAL=... -DARGS="lock -h" -DSTATUS=0
#         (-DLIMIT=N | -DPER_BYTE=N) -DWORK_DIR=... -P count_instructions.cmake
# counts the instructions of zor and of the trivial program, each run once
# with ARGS under callgrind, and fails when zor's own instructions (the
# difference) pass LIMIT, or PER_BYTE times the bytes zor writes on standard
# output, or when zor's exit status is not STATUS. It prints each figure
# beside its limit.
cmake_minimum_required(VERSION 3.20)

separate_arguments(args UNIX_COMMAND "${ARGS}")
file(MAKE_DIRECTORY "${WORK_DIR}")

# Runs `program` with the arguments and an empty environment under callgrind;
# sets <name>_count to the instructions it executed and <name>_status to its
# exit status. Its standard output goes to <name>.out in the work directory.
function(count name program)
  set(log "${WORK_DIR}/${name}.callgrind")
  execute_process(COMMAND "${ENV}" -i "${VALGRIND}" --tool=callgrind --callgrind-out-file=/dev/null
                          "--log-file=${log}" "${program}" ${args}
                  OUTPUT_FILE "${WORK_DIR}/${name}.out" ERROR_FILE "${WORK_DIR}/${name}.err"
                  RESULT_VARIABLE status)
  file(READ "${log}" report)
  if(NOT report MATCHES "Collected : ([0-9]+)")
    message(FATAL_ERROR "callgrind gave no count for ${program} ${ARGS}:\n${report}")
  endif()
  set(${name}_count ${CMAKE_MATCH_1} PARENT_SCOPE)
  set(${name}_status "${status}" PARENT_SCOPE)
endfunction()

count(zor "${ZOR}")
count(trivial "${TRIVIAL}")
if(NOT zor_status STREQUAL STATUS)
  file(READ "${WORK_DIR}/zor.err" errors)
  message(FATAL_ERROR "zor ${ARGS} ended with status ${zor_status}, not ${STATUS}:\n${errors}")
endif()
if(NOT trivial_status STREQUAL "0")
  message(FATAL_ERROR "the trivial program ended with status ${trivial_status}")
endif()

math(EXPR own "${zor_count} - ${trivial_count}")
set(figures "zor ${ARGS}: ${own} own instructions (zor ${zor_count}, trivial ${trivial_count})")
if(DEFINED PER_BYTE)
  file(SIZE "${WORK_DIR}/zor.out" bytes)
  if(bytes EQUAL 0)
    message(FATAL_ERROR "${figures}; no output to count them against")
  endif()
  math(EXPR allowed "${PER_BYTE} * ${bytes}")
  # Two decimals, by whole numbers.
  math(EXPR hundredths "${own} * 100 / ${bytes}")
  math(EXPR whole "${hundredths} / 100")
  math(EXPR fraction "${hundredths} % 100")
  if(fraction LESS 10)
    set(fraction "0${fraction}")
  endif()
  string(APPEND figures ", ${whole}.${fraction} per byte of ${bytes}, limit ${PER_BYTE} per byte")
else()
  set(allowed "${LIMIT}")
  string(APPEND figures ", limit ${LIMIT}")
endif()

if(own GREATER allowed)
  message(FATAL_ERROR "${figures}: over the limit")
endif()
message("${figures}: met")
