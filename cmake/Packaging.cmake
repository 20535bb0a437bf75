# The Debian package of the two programs, built by scripts/package. The simulated dive computer
# is a tool for tests and demonstrations and stays out of it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME yaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "YARO <yaro@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Reads the memory of an Aladin dive computer into a new logbook file")
set(CPACK_PACKAGE_DESCRIPTION
  "YARO reads the complete memory of an Aladin-family dive computer over its serial cable, \
shows the computer's data and its dives, lets the diver merge a dive into the one before it, \
and writes the dives into a .log logbook file for a logbook program and, on request, a UDDF \
3.2.3 file; it shows each dive's depth profile. German user interface.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL programs)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own dialogs in German come from this package; shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-translations-l10n)
include(CPack)
