# velmora_check_headers: compiles every header of the game, its tests,
# benchmarks and build-time tools on its own, so each includes what it
# uses. Not part of the default build: scripts/test.sh builds it once
# (without optimisation, for speed).
file(GLOB_RECURSE velmora_headers CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/app/*.h ${PROJECT_SOURCE_DIR}/tests/*.h
  ${PROJECT_SOURCE_DIR}/bench/*.h ${PROJECT_SOURCE_DIR}/tools/*.h)
set(velmora_header_units)
foreach(header ${velmora_headers})
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${header})
  string(REPLACE "/" "__" unit ${relative})
  set(unit ${CMAKE_BINARY_DIR}/header_check/${unit}.cpp)
  file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${header}\"\n")
  list(APPEND velmora_header_units ${unit})
endforeach()
add_library(velmora_check_headers OBJECT EXCLUDE_FROM_ALL ${velmora_header_units})
target_include_directories(velmora_check_headers PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(velmora_check_headers PRIVATE velmora_app)
if(TARGET GTest::gtest)
  target_link_libraries(velmora_check_headers PRIVATE GTest::gtest GTest::gmock)
endif()
target_compile_options(velmora_check_headers PRIVATE -O0 -g0)
