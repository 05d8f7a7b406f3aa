# The game's engine-free helpers (files and MD5, paths, texts, XML, update
# list). They become part of varnik_game; until then they are a library of
# their own, declared here so that game/CMakeLists.txt stays free.
if(VARNIK_FUZZ)
  return()
endif()
find_package(OpenSSL REQUIRED COMPONENTS Crypto)

file(GLOB _varnik_helpers_src CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/game/board/helpers/*.cpp)
add_library(varnik_game_helpers STATIC ${_varnik_helpers_src})
target_include_directories(varnik_game_helpers PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(varnik_game_helpers PUBLIC tessil_core varnik_model OpenSSL::Crypto)

if(VARNIK_TESTS)
  file(GLOB _varnik_helpers_tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/game/board/helpers/tests/*.cpp)
  add_executable(varnik_game_helpers_tests ${_varnik_helpers_tests})
  target_link_libraries(varnik_game_helpers_tests PRIVATE varnik_game_helpers GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(varnik_game_helpers_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endif()

# The engine-side helpers and effects live with the game-scene views.
add_subdirectory(${PROJECT_SOURCE_DIR}/game/views ${PROJECT_BINARY_DIR}/game/views)
