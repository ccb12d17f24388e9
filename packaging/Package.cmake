# The Debian package (`make package`): the program in /usr/bin, its servers and upgrade scripts in
# /usr/lib/cranksheet, the desktop entry, icons and AppStream metadata under /usr/share, as an
# install lays them out. Library dependencies are read from what the binaries link; the Qt
# plug-ins the program loads at run time are named by hand.

set(CRANKSHEET_PACKAGE_MAINTAINER "Tallwyn <cranksheet@tallwyn.com>"
    CACHE STRING "The Debian package's maintainer, as 'Name <address>'")

set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/cranksheet)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${doc_dir})
# The changelog and the manual page go in compressed without a time stamp, as Debian's tools
# expect; the version has no Debian revision, so the changelog is that of a native package.
set(packaging_out ${CMAKE_BINARY_DIR}/packaging)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog ${packaging_out}/changelog @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/cranksheet.1 ${packaging_out}/cranksheet.1 @ONLY)
add_custom_command(OUTPUT ${packaging_out}/changelog.gz ${packaging_out}/cranksheet.1.gz
    COMMAND gzip -n -9 -k -f ${packaging_out}/changelog ${packaging_out}/cranksheet.1
    DEPENDS ${packaging_out}/changelog ${packaging_out}/cranksheet.1)
add_custom_target(package_docs ALL DEPENDS ${packaging_out}/changelog.gz ${packaging_out}/cranksheet.1.gz)
install(FILES ${packaging_out}/changelog.gz DESTINATION ${doc_dir} OPTIONAL)
install(FILES ${packaging_out}/cranksheet.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 OPTIONAL)

# What a package build needs built first; `make package` builds just these.
add_custom_target(package_contents DEPENDS cranksheet app_icons package_docs)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cranksheet)
set(CPACK_PACKAGE_VENDOR Tallwyn)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ride log, equipment tracker and reports for cyclists")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Cranksheet keeps the ride log of a cyclist, or of a few cyclists sharing one\n"
    "computer: day and times, distance, elevation, riding time, course, equipment,\n"
    "heart rate, food, weather and notes. It tracks bicycles, forks, wheels, tires\n"
    "and cassettes with a usage counter on every serviceable component and a\n"
    "maintenance log, and turns the log into a month calendar, rider statistics,\n"
    "period tables, distance distributions, ride lists, bike, course and\n"
    "maintenance reports and charts, on screen and on paper. It converts units and\n"
    "backs up, restores and upgrades its database.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CRANKSHEET_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded as plug-ins, so not seen in the binaries: the SQLite driver and the platform plug-ins.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
include(CPack)
