# cmake -DROOT=<source folder> -DCTAGS=<universal-ctags> -P check_function_length.cmake
# Fails when a function in src/html is longer than 80 lines (from its first line to its closing
# brace, as universal-ctags finds them): a function there reads at once, as a sequence of named
# steps.
set(limit 80)
if(NOT CTAGS)
  message(FATAL_ERROR "universal-ctags is needed to measure functions (scripts/install-deps.sh installs it)")
endif()
file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/src/html/*.cpp)
list(SORT files)
execute_process(
  COMMAND ${CTAGS} -x --kinds-c++=f --fields=+ne --output-format=xref "--_xformat=%N %F %n %e" -o - ${files}
  WORKING_DIRECTORY ${ROOT}
  OUTPUT_VARIABLE tags
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${CTAGS} failed (universal-ctags is needed):\n${errors}")
endif()
string(REPLACE ";" "," tags "${tags}")
string(REPLACE "\n" ";" tags "${tags}")
set(faults "")
set(measured 0)
foreach(line ${tags})
  if(NOT line MATCHES "^(.*) ([^ ]+) ([0-9]+) ([0-9]+)$")
    continue()
  endif()
  math(EXPR measured "${measured} + 1")
  math(EXPR length "${CMAKE_MATCH_4} - ${CMAKE_MATCH_3} + 1")
  if(length GREATER limit)
    list(APPEND faults "${CMAKE_MATCH_2}:${CMAKE_MATCH_3}: ${CMAKE_MATCH_1} has ${length} lines")
  endif()
endforeach()
if(measured EQUAL 0)
  message(FATAL_ERROR "${CTAGS} found no functions (is it universal-ctags?)")
endif()
if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "Functions in src/html longer than ${limit} lines:\n${text}")
endif()
message(STATUS "${measured} functions in src/html, none longer than ${limit} lines")
