# discmenu_own_code(TARGET) marks a target as the project's own code: with DISCMENU_WERROR its
# warnings are errors (tests, fuzz targets and benchmarks keep them as warnings).
function(discmenu_own_code target)
  if(DISCMENU_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# discmenu_layer(NAME LINKS... [PRIVATE_LINKS...]) makes one static library from every .cpp under
# the current folder. A layer links only what its line in docs/architecture.md lists: LINKS are the
# layers under it, PRIVATE_LINKS the third-party libraries it wraps, whose headers and definitions
# reach no layer above.
function(discmenu_layer name)
  cmake_parse_arguments(L "" "" "LINKS;PRIVATE_LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${L_LINKS} PRIVATE ${L_PRIVATE_LINKS})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    discmenu_own_code(${name})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${L_LINKS})
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
  endif()
endfunction()

# discmenu_tests(NAME DIR LABEL LINKS...) makes one GoogleTest program from every .cpp in DIR. CTest
# runs it as a few shards (NAME/1 .. NAME/N, GoogleTest spreads the tests over them), so a run
# starts a few processes per program instead of one per test while both cores stay busy; each
# shard prints only the tests that fail. Its shards carry LABEL (unit or e2e) so that each group
# can run alone (ctest -L unit). One test alone: build/test/tests/NAME --gtest_filter=SUITE.TEST.
set(DISCMENU_TEST_SHARDS 3 CACHE STRING "CTest entries each test program is split into")
function(discmenu_tests name dir label)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/support/hermetic_fonts.cpp)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE DISCMENU_TEST_FONTCONFIG="${DISCMENU_TEST_FONTCONFIG}"
    DISCMENU_SOURCE_DIR="${PROJECT_SOURCE_DIR}" DISCMENU_BINARY_DIR="${PROJECT_BINARY_DIR}"
    DISCMENU_TESTDATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  foreach(shard RANGE 1 ${DISCMENU_TEST_SHARDS})
    math(EXPR index "${shard} - 1")
    add_test(NAME ${name}/${shard} COMMAND ${name})
    set_tests_properties(${name}/${shard} PROPERTIES LABELS ${label} ENVIRONMENT
      "GTEST_TOTAL_SHARDS=${DISCMENU_TEST_SHARDS};GTEST_SHARD_INDEX=${index};GTEST_BRIEF=1;QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1")
  endforeach()
endfunction()
