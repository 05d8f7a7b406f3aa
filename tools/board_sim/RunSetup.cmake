# Sets up one level's board twice with the same seed and compares both
# outputs with each other and with the checked-in expectation.
foreach(_run 1 2)
  execute_process(COMMAND ${SIM} --content ${CONTENT} --level ${LEVEL} --seed ${SEED} --setup-only --trace draws
                  OUTPUT_VARIABLE _out${_run} ERROR_VARIABLE _err${_run} RESULT_VARIABLE _code${_run})
  set(_all${_run} "${_out${_run}}${_err${_run}}exit ${_code${_run}}\n")
endforeach()
if(NOT _all1 STREQUAL _all2)
  message(FATAL_ERROR "setup ${LEVEL} seed ${SEED}: a second run printed another board")
endif()
file(READ ${EXPECTED} _want)
if(NOT _all1 STREQUAL _want)
  get_filename_component(_name ${EXPECTED} NAME_WE)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${_name}.actual "${_all1}")
  message(FATAL_ERROR "setup ${LEVEL} seed ${SEED}: output differs from ${EXPECTED} (see ${_name}.actual)")
endif()
