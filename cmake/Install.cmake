# Install layout and the Debian package. The executables find the data folder relative to their
# own path, so an installed tree can be moved or unpacked anywhere.
#
#   <prefix>/bin/courtwise, <prefix>/bin/courtwise-sim
#   <prefix>/share/courtwise/...                    the assets
#   <prefix>/share/applications/courtwise.desktop
#   <prefix>/share/icons/hicolor/{scalable,256x256}/apps/courtwise.{svg,png}

install(TARGETS courtwise-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${COURTWISE_INSTALL_ASSET_DIR}
    PATTERN "README.md" EXCLUDE)
if(COURTWISE_SCREENS)
    install(TARGETS courtwise RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${CMAKE_SOURCE_DIR}/packaging/courtwise.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${CMAKE_SOURCE_DIR}/packaging/courtwise.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    install(FILES ${CMAKE_SOURCE_DIR}/packaging/courtwise.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME courtwise)
set(CPACK_PACKAGE_VENDOR "Courtwise")
set(CPACK_PACKAGE_CONTACT "Courtwise developers <dev@courtwise.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY courtwise)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Run one team of a thirty-team league season after season: lineups, minutes and tactics,\n\
a possession-by-possession match simulator, standings, playoffs, and an off-season of\n\
draft, trades, contracts and staff. Includes the headless simulator courtwise-sim.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
# courtwise_<version>_amd64.deb
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The run-time libraries (Qt, fmt, SQLite, ...) are read from the executables by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The pictures' lettering names DejaVu Sans, and a bare system may have no font at all.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
