# Plays one scenario to its end in the client program's window offscreen
# (SDL's offscreen driver and software renderer, no X display, no sound
# device), saving screenshots of the frames named in SHOTS, and checks: exit
# 0, each screenshot's path printed, each file a picture of more than one
# colour, and the result line the scenario runner gives for the same game.
# -DSIM -DCLIENT -DCONTENT -DLEVEL -DSEED -DINPUTS -DSHOTS=idle,end -DDIR -DTIMEOUT
foreach(v SIM CLIENT CONTENT LEVEL SEED INPUTS SHOTS DIR TIMEOUT)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "${v} is not set")
  endif()
endforeach()

# The little-endian unsigned number of `bytes` bytes at byte `at` of a hex dump.
function(_le_number hex at bytes out)
  set(_digits "")
  math(EXPR _last "${bytes} - 1")
  foreach(i RANGE ${_last})
    math(EXPR _pos "(${at} + ${i}) * 2")
    string(SUBSTRING "${hex}" ${_pos} 2 _byte)
    set(_digits "${_byte}${_digits}")
  endforeach()
  math(EXPR _value "0x${_digits}")
  set(${out} ${_value} PARENT_SCOPE)
endfunction()

# Fails unless `path` is an uncompressed 24- or 32-bit BMP whose pixels are
# not all of one colour.
function(_expect_not_blank path)
  file(READ "${path}" _head LIMIT 54 HEX)
  string(LENGTH "${_head}" _head_length)
  string(SUBSTRING "${_head}" 0 4 _magic)
  if(_head_length LESS 108 OR NOT _magic STREQUAL "424d")
    message(FATAL_ERROR "${path}: not a BMP file")
  endif()
  _le_number("${_head}" 10 4 _offset)
  _le_number("${_head}" 18 4 _width)
  _le_number("${_head}" 22 4 _height)
  _le_number("${_head}" 28 2 _bits)
  _le_number("${_head}" 30 4 _compression)
  # Rows are stored bottom-up, or top-down for a negative height.
  if(_height GREATER_EQUAL 2147483648)
    math(EXPR _height "4294967296 - ${_height}")
  endif()
  if(NOT (_bits EQUAL 24 OR _bits EQUAL 32) OR NOT (_compression EQUAL 0 OR _compression EQUAL 3)
     OR _width LESS 1 OR _height LESS 1)
    message(FATAL_ERROR "${path}: ${_width}x${_height}, ${_bits} bits, compression ${_compression}: not a plain picture")
  endif()
  math(EXPR _row "(${_width} * ${_bits} + 31) / 32 * 4")
  math(EXPR _size "${_row} * ${_height}")
  file(READ "${path}" _pixels OFFSET ${_offset} LIMIT ${_size} HEX)
  string(LENGTH "${_pixels}" _got)
  math(EXPR _want "${_size} * 2")
  if(NOT _got EQUAL _want)
    message(FATAL_ERROR "${path}: ${_got} of ${_want} hex digits of pixels")
  endif()
  # One colour: every row is the first pixel again and again, then the padding.
  math(EXPR _pixel_digits "${_bits} / 4")
  math(EXPR _used_digits "${_width} * ${_pixel_digits}")
  math(EXPR _pad_digits "${_row} * 2 - ${_used_digits}")
  string(SUBSTRING "${_pixels}" 0 ${_pixel_digits} _first)
  string(SUBSTRING "${_pixels}" ${_used_digits} ${_pad_digits} _pad)
  string(REPEAT "${_first}" ${_width} _plain_row)
  string(REPEAT "${_plain_row}${_pad}" ${_height} _plain)
  if(_pixels STREQUAL _plain)
    message(FATAL_ERROR "${path}: blank, every pixel is ${_first}")
  endif()
  message(STATUS "${path}: ${_width}x${_height}, more than one colour")
endfunction()

file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
execute_process(COMMAND ${SIM} --content ${CONTENT} --level ${LEVEL} --seed ${SEED} --inputs ${INPUTS}
                OUTPUT_VARIABLE _sim_out RESULT_VARIABLE _sim_code ERROR_VARIABLE _sim_err TIMEOUT ${TIMEOUT})
if(NOT _sim_code STREQUAL "0")
  message(FATAL_ERROR "scenario runner exited ${_sim_code}\n${_sim_err}")
endif()
# No display to fall back on: the window must open offscreen or not at all.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                        SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
                        ${CLIENT} ${CONTENT} --offscreen --level ${LEVEL} --seed ${SEED} --inputs ${INPUTS}
                        --screenshot-frames ${SHOTS} --screenshot-dir ${DIR}
                OUTPUT_VARIABLE _out RESULT_VARIABLE _code ERROR_VARIABLE _err TIMEOUT ${TIMEOUT})
if(NOT _code STREQUAL "0")
  message(FATAL_ERROR "the offscreen run exited ${_code}\n${_out}\n${_err}")
endif()

string(REPLACE "," ";" _shots "${SHOTS}")
foreach(shot ${_shots})
  set(_path "${DIR}/${LEVEL}.${shot}.bmp")
  string(FIND "\n${_out}" "\n${_path}\n" _printed)
  if(_printed EQUAL -1)
    message(FATAL_ERROR "the path ${_path} was not printed:\n${_out}")
  endif()
  if(NOT EXISTS "${_path}")
    message(FATAL_ERROR "${_path} was printed but not written")
  endif()
  _expect_not_blank("${_path}")
endforeach()

string(REGEX MATCH "{\"result\"[^\n]*" _sim_line "${_sim_out}")
string(REGEX MATCH "{\"result\"[^\n]*" _line "${_out}")
if(_sim_line STREQUAL "" OR NOT _sim_line STREQUAL _line)
  message(FATAL_ERROR "result lines differ:\n  scenario runner: ${_sim_line}\n  offscreen:       ${_line}")
endif()
message(STATUS "${_line}")
file(REMOVE_RECURSE "${DIR}")
