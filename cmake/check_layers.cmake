# cmake -DROOT=<source folder> -P check_layers.cmake
# Fails when a file includes a header of a layer above its own, a third-party header that only the
# platform layer wraps (Qt, zlib, libjpeg, libdeflate, X11) elsewhere in src/ or tools/, or a Qt
# header in tests/ or fuzz/. Tests may use zlib or libjpeg to make their input files, and tests/e2e
# reads the window's shape back from the X server; bench/ may include anything, to time peer
# libraries beside our code.

# Each layer with the layers under it, which it may include (the arrows of docs/architecture.md,
# followed through).
set(allowed_platform      platform)
set(allowed_regions       regions platform)
set(allowed_images        images platform)
set(allowed_html/reading  html/reading platform)
set(allowed_html/layout   html/layout html/reading images platform)
set(allowed_html/building html/building html/layout html/reading images platform)
set(allowed_html/viewers  html/viewers html/building html/layout html/reading images platform)
set(allowed_launcher      launcher html/viewers html/building html/layout html/reading images regions
                          platform)
set(layers launcher html/viewers html/building html/layout html/reading images regions platform)
set(wrapped_headers "^(Q[A-Za-z]|qt|zlib\\.h|zconf\\.h|jpeglib\\.h|jerror\\.h|libdeflate\\.h|X11/)")
set(qt_headers "^(Q[A-Za-z]|qt)")

set(faults "")
file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/src/*.h ${ROOT}/src/*.cpp ${ROOT}/tools/*.h
     ${ROOT}/tools/*.cpp ${ROOT}/tests/*.h ${ROOT}/tests/*.cpp ${ROOT}/fuzz/*.h ${ROOT}/fuzz/*.cpp)
foreach(file ${files})
  # The layer of a file under src/: the longest layer folder its path starts with.
  set(own "")
  foreach(layer ${layers})
    if(file MATCHES "^src/${layer}/")
      set(own ${layer})
      break()
    endif()
  endforeach()
  file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" header "${line}")
    if(file MATCHES "^(src|tools)/")
      set(forbidden "${wrapped_headers}")
    else()
      set(forbidden "${qt_headers}")
    endif()
    if(header MATCHES "${forbidden}" AND NOT own STREQUAL "platform")
      list(APPEND faults "${file}: ${header} belongs to the platform layer")
    endif()
    if(NOT own STREQUAL "")
      foreach(layer ${layers})
        if(header MATCHES "^${layer}/")
          list(FIND allowed_${own} ${layer} found)
          if(found EQUAL -1)
            list(APPEND faults "${file}: ${header} is in layer ${layer}, above ${own}")
          endif()
          break()
        endif()
      endforeach()
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "Includes across the layer rule:\n${text}")
endif()
list(LENGTH files count)
message(STATUS "Layer rule holds in ${count} files")
