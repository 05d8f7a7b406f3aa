# Makes the client's start-up order (one function's symbol a line, as
# scripts/startup-order.sh writes it, packed as startup-order.txt in a
# tar.xz: the names are long and many) into a linker script that places each
# function's section, in that order, in an output section of its own ahead
# of the rest of the code. A name that no longer names a section matches
# nothing.
#   cmake -DORDER=<order archive> -DSCRIPT=<linker script> -P StartupOrder.cmake
get_filename_component(unpacked "${SCRIPT}.order" ABSOLUTE)
file(REMOVE_RECURSE "${unpacked}")
file(ARCHIVE_EXTRACT INPUT "${ORDER}" DESTINATION "${unpacked}")
file(READ "${unpacked}/startup-order.txt" names)
file(REMOVE_RECURSE "${unpacked}")
if(NOT names MATCHES "^[A-Za-z0-9_.$\n]*$")
  message(FATAL_ERROR "${ORDER}: a line that is not a symbol's name")
endif()
# One pass over the whole text: the list has a couple of hundred thousand lines.
string(REGEX REPLACE "([^\n]+)" "    *(.text.\\1)" body "${names}")
# The compiler puts main and the static initialisers among the start-up sections.
string(REGEX REPLACE "\\(\\.text\\.(main|_GLOBAL__sub_I_[^)\n]*)\\)" "(.text.startup.\\1)" body "${body}")
file(WRITE "${SCRIPT}.new" "SECTIONS\n{\n  .text.startup_order :\n  {\n${body}\n  }\n}\nINSERT BEFORE .text;\n")
file(RENAME "${SCRIPT}.new" "${SCRIPT}")
