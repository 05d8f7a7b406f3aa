# The recorder every program links in the profiling build: each function's
# first call is written down in order (scripts/startup-order.sh reads it).
add_library(varnik_startup_recorder STATIC ${CMAKE_SOURCE_DIR}/scripts/startup-order/recorder.c)
add_compile_options(-finstrument-functions)
link_libraries(varnik_startup_recorder)
