# Plays one scenario with the scenario runner and with the client program's
# headless game scene (--headless), and compares their result lines and exit codes.
execute_process(COMMAND ${SIM} --content ${CONTENT} --level ${LEVEL} --seed ${SEED} --inputs ${INPUTS}
                OUTPUT_VARIABLE _sim_out RESULT_VARIABLE _sim_code ERROR_VARIABLE _sim_err)
execute_process(COMMAND ${CLIENT} ${CONTENT} --headless --scene Varnik --level ${LEVEL} --seed ${SEED} --inputs ${INPUTS}
                OUTPUT_VARIABLE _scene_out RESULT_VARIABLE _scene_code ERROR_VARIABLE _scene_err)
string(REGEX MATCH "{\"result\"[^\n]*" _sim_line "${_sim_out}")
string(REGEX MATCH "{\"result\"[^\n]*" _scene_line "${_scene_out}")
if(NOT _sim_code STREQUAL _scene_code)
  message(FATAL_ERROR "exit codes differ: scenario runner ${_sim_code}, scene ${_scene_code}\n${_scene_err}")
endif()
if(_sim_line STREQUAL "" OR NOT _sim_line STREQUAL _scene_line)
  message(FATAL_ERROR "result lines differ:\n  scenario runner: ${_sim_line}\n  scene:           ${_scene_line}")
endif()
message(STATUS "${_scene_line}")
