# The client program's boot starts through the start-up component: with
# --boot it makes the modules, starts the application host, runs a second of
# frames and exits 0; a bad --max-time is refused with exit 2. The desktop
# services write under a home folder of the test's own.
# -DCLIENT -DCONTENT -DDIR
foreach(v CLIENT CONTENT DIR)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "${v} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
set(ENV{HOME} "${DIR}")
set(ENV{XDG_CONFIG_HOME} "${DIR}/config")
set(ENV{XDG_DATA_HOME} "${DIR}/data")
set(ENV{XDG_CACHE_HOME} "${DIR}/cache")

execute_process(COMMAND "${CLIENT}" "${CONTENT}" --boot --max-time 1
                RESULT_VARIABLE _code OUTPUT_VARIABLE _out ERROR_VARIABLE _err TIMEOUT 120)
if(NOT _code EQUAL 0)
  message(FATAL_ERROR "--boot: exit ${_code}, not 0\nstdout: ${_out}\nstderr: ${_err}")
endif()
string(FIND "${_out}" "LudraNodeApplication initialized." _at)
if(_at LESS 0)
  message(FATAL_ERROR "--boot: the application host did not start\nstdout: ${_out}\nstderr: ${_err}")
endif()
string(FIND "${_err}" "Start-up failed" _failed)
if(NOT _failed LESS 0)
  message(FATAL_ERROR "--boot: a start-up step failed\nstderr: ${_err}")
endif()

execute_process(COMMAND "${CLIENT}" "${CONTENT}" --boot --max-time soon
                RESULT_VARIABLE _code OUTPUT_VARIABLE _out ERROR_VARIABLE _err TIMEOUT 120)
if(NOT _code EQUAL 2)
  message(FATAL_ERROR "--boot --max-time soon: exit ${_code}, not 2\nstderr: ${_err}")
endif()
file(REMOVE_RECURSE "${DIR}")
