# The client program refuses a bad GUI layout before anything opens: a copy
# of the sample content with one layout broken makes the window mode and the
# headless mode exit 1, naming the file and the JSON path on stderr; so does
# a layout taking the name of the game scene, which the program registers,
# and a match window whose part was renamed under its reference.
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

# A renamed part of a match window: the window's reference names nothing.
# Each row: the layout, the part's object name, the reference's JSON pointer
# and the path it names.
file(REMOVE "${DIR}/gui/Test/Varnik.json")
foreach(_row
    "Levels/WinWindow.json|LevelGoalCover|/root/children/0/components/1/levelGoalCover|WinWindow/LevelGoalCover"
    "Levels/WinWindow.json|StarType|/root/children/0/components/1/starType|WinWindow/StarType"
    "Levels/LoseWindow.json|ReasonText|/root/children/0/components/1/reasonText|LoseWindow/ReasonText")
  string(REPLACE "|" ";" _row "${_row}")
  list(GET _row 0 _file)
  list(GET _row 1 _part)
  list(GET _row 2 _pointer)
  list(GET _row 3 _path)
  set(_window "${DIR}/gui/${_file}")
  file(READ "${_window}" _original)
  string(REPLACE "\"name\": \"${_part}\"" "\"name\": \"${_part}Renamed\"" _renamed "${_original}")
  if(_renamed STREQUAL _original)
    message(FATAL_ERROR "the sample layout ${_window} has no part ${_part} to rename")
  endif()
  file(WRITE "${_window}" "${_renamed}")
  expect_refusal("gui/${_file}: ${_pointer}: no object \"${_path}\" in this layout" "--offscreen" "--headless")
  file(WRITE "${_window}" "${_original}")
endforeach()
file(REMOVE_RECURSE "${DIR}")
