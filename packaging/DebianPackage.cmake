# The Debian package, made by CPack (cpack -G DEB in the build directory; scripts/package does
# it all). Its dependencies on shared libraries come from dpkg-shlibdeps; only what the program
# loads at run time, which no linker records, is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME voltaro)
set(CPACK_PACKAGE_VENDOR Vesk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL ${VOLTARO_WEBSITE_URL})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "battery monitor that logs every power event")
set(CPACK_PACKAGE_DESCRIPTION
"Voltaro reads the laptop's batteries from the kernel every five seconds and
shows the charge as its window and tray icon, with their own pictures while
charging, when plugged in and full, and when no battery is installed.

It logs every power event with its time (charger plugged in and unplugged,
battery installed and removed, charging started and stopped, going to sleep
and waking up), keeps the log between runs, and draws a graph of the charge
over the last 24 hours. Its tray menu shows the time on battery, the charge,
the voltage and the amperage.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Vesk <${VOLTARO_SUPPORT_EMAIL}>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VOLTARO_DEBIAN_REVISION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The pictures are TIFF files, read through Qt's image format plugin; Qt's own texts (dialog
# buttons, the text fields' menus) come in the user's language from Qt's translations.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-image-formats-plugins, qt6-translations-l10n")

# After CPack has installed into its staging folder: the Debian-only files.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianStaging.cmake)
set(CPACK_VOLTARO_PACKAGING_DIR ${CMAKE_CURRENT_BINARY_DIR})
set(CPACK_VOLTARO_MANDIR ${CMAKE_INSTALL_MANDIR})
set(CPACK_VOLTARO_DOCDIR share/doc/voltaro)
set(CPACK_VOLTARO_BINDIR ${CMAKE_INSTALL_BINDIR})
set(CPACK_VOLTARO_STRIP ${CMAKE_STRIP})
set(CPACK_VOLTARO_LINTIAN_OVERRIDES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides)

include(CPack)
