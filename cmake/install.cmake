# Installation under the prefix (`cmake --install build`) and the Debian package
# (`cpack -G DEB` in the build folder).
include(GNUInstallDirs)

install(TARGETS bremora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The optional modules, where the program looks for them: ../lib/bremora from its folder.
install(TARGETS bremora_status_http bremora_serial LIBRARY DESTINATION lib/bremora)

# The menu entry and its icon. An installed program recognises itself by its menu entry
# and keeps its files in the user's folder (see program_folder.h).
install(FILES share/bremora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES share/icons/bremora.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The examples for the user's program folder (web page template, maps, ...): whatever
# share/ holds besides the files installed above.
install(DIRECTORY share/ DESTINATION ${CMAKE_INSTALL_DATADIR}/bremora
        PATTERN "bremora.desktop" EXCLUDE
        PATTERN "bremora.service" EXCLUDE
        PATTERN "copyright" EXCLUDE
        PATTERN "icons" EXCLUDE)

# The systemd user unit of the headless station.
install(FILES share/bremora.service DESTINATION lib/systemd/user)

install(FILES README.md share/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME bremora)
set(CPACK_PACKAGE_VENDOR "Bremora")
set(CPACK_PACKAGE_CONTACT "Bremora maintainers <maintainers@bremora.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "channel-load monitor for APRS amateur-radio networks")
set(CPACK_PACKAGE_DESCRIPTION
    "Bremora takes every packet that the local radio hears from a packet engine (direwolf or AGW Packet Engine), counts the channel load per minute over 24 hours, beacons its load and probes, lists other monitor stations and measures probe reliability per digipeater hop. It runs in a window or, with --headless, as a station without a screen.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
# The libraries come from dpkg-shlibdeps; the window needs Qt's platform plugins too.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "direwolf")
include(CPack)
