# Installs the program where a Debian desktop looks for it, and makes a
# Debian package of that with CPack (`make package`). A Life program is a
# game to Debian, as Golly is: section games, the program in /usr/games and
# its manual page in section 6.
include(GNUInstallDirs)

set(VIVARIUM_PACKAGE_MAINTAINER "VIVARIUM maintainers <vivarium@example.org>"
    CACHE STRING "Maintainer field of the Debian package")

if(WIN32)
    install(TARGETS vivarium RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
else()
    install(TARGETS vivarium RUNTIME DESTINATION games)
    install(FILES ${VIVARIUM_DESKTOP_ENTRY} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${VIVARIUM_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    foreach(size IN LISTS VIVARIUM_ICON_SIZES)
        string(REPLACE SIZE ${size} png ${VIVARIUM_ICON_PNG_PATTERN})
        install(FILES ${png}
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                RENAME ${VIVARIUM_APP_ID}.png)
    endforeach()

    # The manual page and the changelog go in compressed; -n leaves the name
    # and time stamp out of the gzip header, so the same text makes the same
    # file.
    find_program(VIVARIUM_GZIP gzip REQUIRED)
    set(docs ${PROJECT_BINARY_DIR}/doc)
    configure_file(${PROJECT_SOURCE_DIR}/res/vivarium.6 ${docs}/vivarium.6 @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/res/copyright.in ${docs}/copyright @ONLY)
    add_custom_command(
        OUTPUT ${docs}/vivarium.6.gz
        COMMAND ${VIVARIUM_GZIP} -9nkf ${docs}/vivarium.6
        DEPENDS ${docs}/vivarium.6
        COMMENT "Compressing the manual page"
        VERBATIM)
    # The package's version has no Debian revision, so to Debian it is a native
    # package, whose changelog.gz is read as a Debian changelog.
    add_custom_command(
        OUTPUT ${docs}/changelog.gz
        COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/CHANGELOG.md
                -DOUTPUT=${docs}/changelog -DPACKAGE=vivarium
                -DMAINTAINER=${VIVARIUM_PACKAGE_MAINTAINER}
                -P ${PROJECT_SOURCE_DIR}/cmake/debian-changelog.cmake
        COMMAND ${VIVARIUM_GZIP} -9nf ${docs}/changelog
        DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/cmake/debian-changelog.cmake
        COMMENT "Writing the changelog"
        VERBATIM)
    add_custom_target(package_docs ALL DEPENDS ${docs}/vivarium.6.gz ${docs}/changelog.gz)
    install(FILES ${docs}/vivarium.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
    install(FILES ${docs}/copyright ${docs}/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vivarium)
endif()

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
# CPack's strip keeps the compilers' notes; take them out as Debian's
# dh_strip does.
set(VIVARIUM_STRIP_NOTES ${PROJECT_BINARY_DIR}/strip-notes.cmake)
file(CONFIGURE OUTPUT ${VIVARIUM_STRIP_NOTES} CONTENT [[
file(GLOB programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/games/vivarium")
execute_process(
    COMMAND "@CMAKE_STRIP@" --remove-section=.comment --remove-section=.note ${programs}
    COMMAND_ERROR_IS_FATAL ANY)
]] @ONLY)
if(NOT WIN32)
    set(CPACK_PRE_BUILD_SCRIPTS ${VIVARIUM_STRIP_NOTES})
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VIVARIUM_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links come from dpkg-shlibdeps. Qt loads its
# platform plugin at run time, so no linked library names it, but on Debian 12
# the X11 one (libqxcb.so) ships in libqt6gui6, which the program links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Without a Japanese font, two of the four captions are empty boxes. VL Gothic
# is among the smallest that Debian has and carries every glyph they use;
# any other fonts-japanese-gothic serves as well. Qt's own texts, the
# controls' context menus, come in the user's language from Qt's translations.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-vlgothic | fonts-japanese-gothic, qt6-translations-l10n")

include(CPack)
