# The client program's boot starts through the start-up component: with
# --boot it makes the modules, starts the application host, runs a second of
# frames and exits 0; a bad --max-time is refused with exit 2; files in the
# configuration folder that are not what they should be stop nothing. The
# desktop services write under a home folder of the test's own.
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

# Runs the client with --boot --max-time `time` and checks its exit code;
# `_out` and `_err` are left for the caller.
macro(boot name time code)
  execute_process(COMMAND "${CLIENT}" "${CONTENT}" --boot --max-time ${time}
                  RESULT_VARIABLE _code OUTPUT_VARIABLE _out ERROR_VARIABLE _err TIMEOUT 120)
  if(NOT _code EQUAL ${code})
    message(FATAL_ERROR "${name}: exit ${_code}, not ${code}\nstdout: ${_out}\nstderr: ${_err}")
  endif()
endmacro()

boot("--boot" 1 0)
string(FIND "${_out}" "LudraNodeApplication initialized." _at)
if(_at LESS 0)
  message(FATAL_ERROR "--boot: the application host did not start\nstdout: ${_out}\nstderr: ${_err}")
endif()
string(FIND "${_err}" "Start-up failed" _failed)
if(NOT _failed LESS 0)
  message(FATAL_ERROR "--boot: a start-up step failed\nstderr: ${_err}")
endif()

boot("--boot --max-time soon" soon 2)

# Files in the configuration folder that are not what they should be stop
# nothing: a FIFO as the preferences is never waited on (it is set aside), and
# a settings file past 64 KiB is ignored with a warning on the console.
file(MAKE_DIRECTORY "${DIR}/config/varnik")
file(REMOVE "${DIR}/config/varnik/prefs.json" "${DIR}/config/varnik/prefs.json.bad")
execute_process(COMMAND mkfifo "${DIR}/config/varnik/prefs.json" RESULT_VARIABLE _made)
if(NOT _made EQUAL 0)
  message(FATAL_ERROR "mkfifo failed: ${_made}")
endif()
string(REPEAT "#" 65537 _big)
file(WRITE "${DIR}/config/varnik/settings.conf" "${_big}")
boot("--boot over a FIFO and a large settings file" 1 0)
string(FIND "${_err}" "settings.conf' cannot be read (larger than 65536 bytes); every setting has its default." _at)
if(_at LESS 0)
  message(FATAL_ERROR "--boot: the large settings file is not reported on the console\nstderr: ${_err}")
endif()
if(NOT EXISTS "${DIR}/config/varnik/prefs.json.bad")
  message(FATAL_ERROR "--boot: the FIFO in the preferences' place was not set aside")
endif()
file(REMOVE_RECURSE "${DIR}")
