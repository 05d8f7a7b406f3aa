# The road's level steps in the client program, without a server: a play
# step whose match never comes fails the road when its timeout passes (exit
# 3, naming the step and how many inputs were played), and a play step's
# scenario that cannot be read, is no pointer's to play or leads out of the
# content folder by a link stops the program before anything opens (exit 2,
# naming the step); so does a road that is a FIFO.
# -DCLIENT -DCONTENT -DDIR
foreach(v CLIENT CONTENT DIR)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "${v} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}/home" "${DIR}/small/scenarios")

# Runs the client over `content` with the road `steps`; checks the exit code
# and that stderr holds each of the texts that follow.
function(road name content steps code)
  file(WRITE "${DIR}/${name}.json" "{\"steps\": [${steps}]}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${DIR}/home SDL_AUDIODRIVER=dummy
                          "${CLIENT}" "${content}" --road "${DIR}/${name}.json" --screenshot-dir "${DIR}/shots"
                  RESULT_VARIABLE _code OUTPUT_VARIABLE _out ERROR_VARIABLE _err TIMEOUT 120)
  if(NOT _code EQUAL ${code})
    message(FATAL_ERROR "${name}: exit ${_code}, not ${code}\nstdout: ${_out}\nstderr: ${_err}")
  endif()
  foreach(expected IN LISTS ARGN)
    string(FIND "${_err}" "${expected}" _at)
    if(_at LESS 0)
      message(FATAL_ERROR "${name}: stderr lacks \"${expected}\"\nstderr: ${_err}")
    endif()
  endforeach()
  set(road_out "${_out}" PARENT_SCOPE)
endfunction()

set(_play "{\"step\": \"play\", \"scenario\": \"scenarios/board_win_Level_1_1.json\", \"timeout\": 1}")
road(no_match "${CONTENT}" "{\"step\": \"pinSeed\", \"seed\": 1}, ${_play}" 3
     "/steps/1: scenarios/board_win_Level_1_1.json: 0 of 9 inputs played within 1 s (no match in play)")
string(FIND "${road_out}" "road: /steps/0: the main line's boards draw from seed 1" _at)
if(_at LESS 0)
  message(FATAL_ERROR "no_match: the pin is not reported\nstdout: ${road_out}")
endif()

road(missing "${DIR}/small" "{\"step\": \"play\", \"scenario\": \"scenarios/none.json\", \"timeout\": 1}" 2
     "/steps/0/scenario: " "scenarios/none.json")
file(WRITE "${DIR}/small/scenarios/keys.json"
     "{\"mode\": \"board\", \"inputs\": [{\"kind\": \"tap\", \"u\": 0, \"v\": 7}, {\"kind\": \"debugWin\"}]}")
road(keys "${DIR}/small" "{\"step\": \"pause\", \"seconds\": 0}, {\"step\": \"play\", \"scenario\": \"scenarios/keys.json\", \"timeout\": 1}" 2
     "/steps/1/scenario: " "scenarios/keys.json: inputs[1]: \"debugWin\" is not played by the pointer")
file(WRITE "${DIR}/outside.json" "{\"mode\": \"board\", \"inputs\": []}")
file(CREATE_LINK "${DIR}/outside.json" "${DIR}/small/scenarios/link.json" SYMBOLIC)
road(link "${DIR}/small" "{\"step\": \"play\", \"scenario\": \"scenarios/link.json\", \"timeout\": 1}" 2
     "/steps/0/scenario: scenarios/link.json leads out of the content folder")
# A FIFO as a play step's scenario or as the road itself is refused at once,
# never waited on.
execute_process(COMMAND mkfifo "${DIR}/small/scenarios/fifo.json" "${DIR}/fifo_road.json" RESULT_VARIABLE _made)
if(NOT _made EQUAL 0)
  message(FATAL_ERROR "mkfifo failed: ${_made}")
endif()
road(fifo_scenario "${DIR}/small" "{\"step\": \"play\", \"scenario\": \"scenarios/fifo.json\", \"timeout\": 1}" 2
     "/steps/0/scenario: " "fifo.json: cannot be read (not a regular file)")
execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${DIR}/home SDL_AUDIODRIVER=dummy
                        "${CLIENT}" "${DIR}/small" --road "${DIR}/fifo_road.json"
                RESULT_VARIABLE _code OUTPUT_VARIABLE _out ERROR_VARIABLE _err TIMEOUT 120)
string(FIND "${_err}" "road: ${DIR}/fifo_road.json: cannot be read (not a regular file)" _at)
if(NOT _code EQUAL 2 OR _at LESS 0)
  message(FATAL_ERROR "fifo_road: exit ${_code}, not 2, or no reason\nstderr: ${_err}")
endif()
file(REMOVE_RECURSE "${DIR}")
