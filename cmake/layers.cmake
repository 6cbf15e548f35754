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

# discmenu_tests(NAME DIR LABEL LINKS...) makes one GoogleTest program from every .cpp in DIR; its
# tests carry LABEL (unit or e2e) so that each group can run alone (ctest -L unit).
function(discmenu_tests name dir label)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    DISCMENU_SOURCE_DIR="${PROJECT_SOURCE_DIR}" DISCMENU_BINARY_DIR="${PROJECT_BINARY_DIR}"
    DISCMENU_TESTDATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES LABELS ${label} ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1")
endfunction()
