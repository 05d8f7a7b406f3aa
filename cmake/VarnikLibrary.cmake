# varnik_test_program(<target>): what every test program gets beyond its
# sources: the test-only compile options (VARNIK_TEST_COMPILE_OPTIONS).
function(varnik_test_program target)
  target_compile_options(${target} PRIVATE ${VARNIK_TEST_COMPILE_OPTIONS})
endfunction()

# varnik_window_check(<target> <timeout seconds>): registers a test program
# that opens a real window, under a virtual X display with the software
# renderer and no sound device; nothing where xvfb-run is missing.
function(varnik_window_check target timeout)
  find_program(VARNIK_XVFB_RUN xvfb-run)
  if(NOT VARNIK_XVFB_RUN)
    return()
  endif()
  add_test(NAME ${target}
           COMMAND ${VARNIK_XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${target}>
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  # A window check plays whole games in real time: it starts first, so that
  # it does not trail the rest of the suite.
  set_tests_properties(${target} PROPERTIES LABELS window TIMEOUT ${timeout} COST 2000
                       ENVIRONMENT "SDL_RENDER_DRIVER=software;SDL_AUDIODRIVER=dummy")
endfunction()

# varnik_library(NAME <target> DEPS <targets...> [EXCLUDE <subfolders...>])
# One static library per folder: every .cpp below the calling folder except
# those under tests/ and testing/ goes into the library; every .cpp under
# tests/ goes into one test executable <target>_tests registered with CTest.
# Sources under testing/ form <target>_testing, test support (fakes, test
# servers) that the tests and benchmarks link and no product target does.
# Tests are built unless VARNIK_TESTS is off, as in the fuzz build.
# Subfolders named in EXCLUDE (relative to the calling folder) are libraries
# of their own and contribute nothing here, neither sources nor tests.
function(varnik_library)
  cmake_parse_arguments(VL "" "NAME" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE _all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(_src "")
  set(_tests "")
  set(_testing "")
  foreach(f ${_all})
    file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${f})
    set(_excluded FALSE)
    foreach(x ${VL_EXCLUDE})
      string(LENGTH "${x}/" _xlen)
      string(SUBSTRING "${rel}" 0 ${_xlen} _head)
      if(_head STREQUAL "${x}/")
        set(_excluded TRUE)
      endif()
    endforeach()
    if(_excluded)
      # Built by that subfolder's own varnik_library call.
    elseif(rel MATCHES "(^|/)tests/")
      list(APPEND _tests ${f})
    elseif(rel MATCHES "(^|/)testing/")
      list(APPEND _testing ${f})
    elseif(rel MATCHES "(^|/)main\\.cpp$")
      # Program entry points are built by the folder's own CMakeLists.
    else()
      list(APPEND _src ${f})
    endif()
  endforeach()
  if(_src)
    add_library(${VL_NAME} STATIC ${_src})
    target_include_directories(${VL_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${VL_NAME} PUBLIC ${VL_DEPS})
  else()
    # A folder whose sources have not landed yet.
    add_library(${VL_NAME} INTERFACE)
    target_include_directories(${VL_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${VL_NAME} INTERFACE ${VL_DEPS})
  endif()
  if(_testing)
    add_library(${VL_NAME}_testing STATIC ${_testing})
    target_link_libraries(${VL_NAME}_testing PUBLIC ${VL_NAME})
  endif()
  if(_tests AND VARNIK_TESTS)
    add_executable(${VL_NAME}_tests ${_tests})
    target_link_libraries(${VL_NAME}_tests PRIVATE ${VL_NAME} GTest::gtest GTest::gtest_main GTest::gmock)
    if(_testing)
      target_link_libraries(${VL_NAME}_tests PRIVATE ${VL_NAME}_testing)
    endif()
    target_compile_definitions(${VL_NAME}_tests PRIVATE VARNIK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    varnik_test_program(${VL_NAME}_tests)
    gtest_discover_tests(${VL_NAME}_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
  endif()
endfunction()
