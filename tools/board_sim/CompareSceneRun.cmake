# Plays one scenario with the scenario runner and with the client program's
# headless game scene (--headless), and compares their result lines and exit
# codes. The run is LEVEL, SEED and INPUTS, or the first line of a scenario's
# ARGS file (its trace left out: only the result lines are compared), or a
# recorded game REPLAY (which both must also find as recorded).
if(DEFINED REPLAY)
  set(_run_args --replay ${REPLAY})
elseif(DEFINED ARGS_FILE)
  file(STRINGS ${ARGS_FILE} _args_line LIMIT_COUNT 1)
  string(REGEX REPLACE "--trace [^ ]+" "" _args_line "${_args_line}")
  separate_arguments(_run_args UNIX_COMMAND "${_args_line}")
else()
  set(_run_args --level ${LEVEL} --seed ${SEED})
endif()
if(NOT DEFINED REPLAY)
  list(APPEND _run_args --inputs ${INPUTS})
endif()
execute_process(COMMAND ${SIM} --content ${CONTENT} ${_run_args}
                OUTPUT_VARIABLE _sim_out RESULT_VARIABLE _sim_code ERROR_VARIABLE _sim_err)
execute_process(COMMAND ${CLIENT} ${CONTENT} --headless --scene Varnik ${_run_args}
                OUTPUT_VARIABLE _scene_out RESULT_VARIABLE _scene_code ERROR_VARIABLE _scene_err)
string(REGEX MATCH "{\"result\"[^\n]*" _sim_line "${_sim_out}")
string(REGEX MATCH "{\"result\"[^\n]*" _scene_line "${_scene_out}")
if(NOT _sim_code STREQUAL _scene_code)
  message(FATAL_ERROR "exit codes differ: scenario runner ${_sim_code}, scene ${_scene_code}\n${_scene_err}")
endif()
if(_sim_line STREQUAL "" OR NOT _sim_line STREQUAL _scene_line)
  message(FATAL_ERROR "result lines differ:\n  scenario runner: ${_sim_line}\n  scene:           ${_scene_line}")
endif()
if(DEFINED REPLAY)
  foreach(_out _sim_out _scene_out)
    if(NOT "${${_out}}" MATCHES "digest [0-9a-f]+ \\(as recorded\\)")
      message(FATAL_ERROR "${_out}: the game did not end as recorded:\n${${_out}}")
    endif()
  endforeach()
endif()
message(STATUS "${_scene_line}")
