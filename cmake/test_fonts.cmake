# The tests' own font configuration: a fontconfig file in the build folder that knows only the
# font files of the packages the install step names (Liberation 2 and DejaVu core) and the
# matching rules of fontconfig's own package. Fonts a desktop adds or removes (an older Liberation,
# Noto, a user's ~/.fonts) then change no expected picture, layout dump or metric. Every test
# gets it through FONTCONFIG_FILE (DISCMENU_TEST_FONTCONFIG); the programs themselves keep using
# the desktop's fonts.
set(DISCMENU_TEST_FONT_PACKAGES fonts-liberation2 fonts-dejavu-core)
# The rules Debian's fontconfig enables by default, less the user's and the machine's own files.
set(DISCMENU_TEST_FONT_RULES
  10-hinting-slight 10-scale-bitmap-fonts 10-yes-antialias 11-lcdfilter-default
  20-unhint-small-dejavu-sans 20-unhint-small-dejavu-serif 20-unhint-small-dejavu-sans-mono
  30-metric-aliases 40-nonlatin 45-generic 45-latin 48-spacing 49-sansserif
  57-dejavu-sans 57-dejavu-serif 57-dejavu-sans-mono
  60-generic 60-latin 65-nonlatin 69-unifont 70-no-bitmaps 80-delicious 90-synthetic)

function(discmenu_test_fonts out_var)
  set(folder ${PROJECT_BINARY_DIR}/test-fonts)
  file(REMOVE_RECURSE ${folder}/files)
  file(MAKE_DIRECTORY ${folder}/files ${folder}/cache)
  execute_process(COMMAND dpkg-query -L ${DISCMENU_TEST_FONT_PACKAGES}
    OUTPUT_VARIABLE listed RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "The tests need the packages ${DISCMENU_TEST_FONT_PACKAGES} (scripts/install-deps.sh)")
  endif()
  string(REPLACE "\n" ";" listed "${listed}")
  set(count 0)
  foreach(path ${listed})
    if(path MATCHES "\\.(ttf|otf)$" AND EXISTS ${path})
      get_filename_component(name ${path} NAME)
      file(CREATE_LINK ${path} ${folder}/files/${name} SYMBOLIC)
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
  if(count EQUAL 0)
    message(FATAL_ERROR "No font files found in ${DISCMENU_TEST_FONT_PACKAGES}")
  endif()
  set(includes "")
  foreach(rule ${DISCMENU_TEST_FONT_RULES})
    foreach(dir /usr/share/fontconfig/conf.avail /etc/fonts/conf.avail)
      if(EXISTS ${dir}/${rule}.conf)
        string(APPEND includes "  <include ignore_missing=\"yes\">${dir}/${rule}.conf</include>\n")
        break()
      endif()
    endforeach()
  endforeach()
  file(WRITE ${folder}/fonts.conf
    "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
    "<!-- Written by CMake: the tests' fonts, nothing of the desktop's. -->\n<fontconfig>\n"
    "  <dir>${folder}/files</dir>\n  <cachedir>${folder}/cache</cachedir>\n${includes}</fontconfig>\n")
  set(${out_var} ${folder}/fonts.conf PARENT_SCOPE)
endfunction()
