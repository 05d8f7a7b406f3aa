# The client program refuses a bad GUI layout before anything opens: a copy
# of the sample content with one layout broken makes the window mode and the
# headless mode exit 1, naming the file and the JSON path on stderr; so does
# a layout taking the name of the game scene, which the program registers.
# -DCLIENT -DCONTENT -DDIR
foreach(v CLIENT CONTENT DIR)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "${v} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${DIR}")
file(COPY "${CONTENT}/" DESTINATION "${DIR}")
set(_layout "${DIR}/gui/Test/LayoutCheck.json")
file(READ "${_layout}" _text)
string(REPLACE "{ \"kind\": \"Button\" }" "{ \"kind\": \"Buton\" }" _broken "${_text}")
if(_broken STREQUAL _text)
  message(FATAL_ERROR "the sample layout ${_layout} has no button to break")
endif()
file(WRITE "${_layout}" "${_broken}")
set(_expected "gui/Test/LayoutCheck.json: /root/children/0/children/1/components/1/kind: unknown kind \"Buton\"")

function(expect_refusal expected)
  foreach(mode ${ARGN})
    execute_process(COMMAND "${CLIENT}" "${DIR}" ${mode} --level Level_1_1 --seed 1
                    RESULT_VARIABLE _code OUTPUT_VARIABLE _out ERROR_VARIABLE _err TIMEOUT 120)
    if(NOT _code EQUAL 1)
      message(FATAL_ERROR "${mode}: exit ${_code}, not 1\nstdout: ${_out}\nstderr: ${_err}")
    endif()
    string(FIND "${_err}" "${expected}" _at)
    if(_at LESS 0)
      message(FATAL_ERROR "${mode}: stderr does not name the layout's file and path\nstderr: ${_err}")
    endif()
  endforeach()
endfunction()
expect_refusal("${_expected}" "--offscreen" "--headless")

file(WRITE "${_layout}" "${_text}")
file(WRITE "${DIR}/gui/Test/Varnik.json" "{ \"scene\": \"Varnik\", \"root\": { \"name\": \"Board\" } }")
expect_refusal("gui/Test/Varnik.json: /scene: scene \"Varnik\" is the program's own" "--headless")
file(REMOVE_RECURSE "${DIR}")
