# `cmake --install` puts discmenu, skintool and htmlshot with their man pages (and a desktop entry
# for discmenu and skintool) in the usual places; `cpack` in the build folder makes a Debian
# package of the same files.
include(GNUInstallDirs)
install(TARGETS discmenu skintool htmlshot RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/discmenu.desktop ${PROJECT_SOURCE_DIR}/packaging/skintool.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/discmenu.1 ${PROJECT_SOURCE_DIR}/packaging/skintool.1
              ${PROJECT_SOURCE_DIR}/packaging/htmlshot.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The README holds the description format and the tools' full documentation the man pages point to.
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME discmenu)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "discmenu authors <discmenu@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "start menu of a distribution disc, and tools for disc authors")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # Qt, zlib, ... as dpkg-shlibdeps finds them, added to:
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")  # the X11 platform plugin, loaded at run time
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fonts-liberation2, fonts-dejavu-core")  # the faces Windows fonts map to
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, patchelf, xorriso")  # opening files; skintool pack
include(CPack)
