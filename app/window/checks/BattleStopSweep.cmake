# Leaving a battle at any moment ends cleanly: the client program plays the
# battle headless once to learn its length, then again with the time bound
# at every whole second up to that length. Each run must end with the run's
# own exit code, 0 (played out) or 3 (the time bound), never a crash.
#
# With PARTS and PART given, only the bounds n with n % PARTS == PART are run,
# so that one sweep can be shared among several tests.
#
#   cmake -DCLIENT=... -DCONTENT=... -DLEVEL=... -DSEED=... [-DINPUTS=...] [-DPARTS=N -DPART=K]
#         -P BattleStopSweep.cmake
foreach(var CLIENT CONTENT LEVEL SEED)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "BattleStopSweep: ${var} is not set")
  endif()
endforeach()
set(args ${CONTENT} --headless --level ${LEVEL} --seed ${SEED})
if(DEFINED INPUTS)
  list(APPEND args --inputs ${INPUTS})
endif()

execute_process(COMMAND ${CLIENT} ${args} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 120)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the full run exited ${code}:\n${out}\n${err}")
endif()
string(REGEX MATCH "\"time\":([0-9.]+)" found "${out}")
if(NOT found)
  message(FATAL_ERROR "no time in the result line:\n${out}")
endif()
string(REGEX REPLACE "\\..*" "" seconds "${CMAKE_MATCH_1}")
math(EXPR last "${seconds} + 1")
message(STATUS "${LEVEL} seed ${SEED}: ${CMAKE_MATCH_1} s, stopped at 1 to ${last} s")

if(NOT DEFINED PARTS)
  set(PARTS 1)
  set(PART 0)
endif()
set(failures "")
foreach(n RANGE 1 ${last})
  math(EXPR mine "${n} % ${PARTS}")
  if(NOT mine EQUAL PART)
    continue()
  endif()
  execute_process(COMMAND ${CLIENT} ${args} --max-time ${n} RESULT_VARIABLE code OUTPUT_VARIABLE out
                  ERROR_VARIABLE err TIMEOUT 120)
  if(NOT (code STREQUAL "0" OR code STREQUAL "3"))
    string(APPEND failures "--max-time ${n}: exit ${code}\n${err}\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
