# Installs the program where a Debian desktop looks for it, and makes a
# Debian package of that with CPack (`make package`).
include(GNUInstallDirs)

install(TARGETS vivarium RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(NOT WIN32)
    install(FILES ${VIVARIUM_DESKTOP_ENTRY} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${VIVARIUM_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    foreach(size IN LISTS VIVARIUM_ICON_SIZES)
        string(REPLACE SIZE ${size} png ${VIVARIUM_ICON_PNG_PATTERN})
        install(FILES ${png}
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                RENAME ${VIVARIUM_APP_ID}.png)
    endforeach()
endif()

set(VIVARIUM_PACKAGE_MAINTAINER "VIVARIUM maintainers <vivarium@example.org>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vivarium)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "VIVARIUM")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Conway's Game of Life on a 100 x 100 field")
set(CPACK_PACKAGE_DESCRIPTION
    "VIVARIUM runs Conway's Game of Life (rule B3/S23) on a bounded field of\n"
    "100 x 100 cells, each live cell a dark-blue disc on a black board. Press\n"
    "on the board to flip cells, start and stop the evolution, clear the field,\n"
    "and switch between a magnified, scrollable board and the whole field.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VIVARIUM_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links come from dpkg-shlibdeps. Qt loads its
# platform plugin at run time, so no linked library names it, but on Debian 12
# the X11 one (libqxcb.so) ships in libqt6gui6, which the program links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Japanese captions need a font that has them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk | fonts-japanese-gothic")

include(CPack)
