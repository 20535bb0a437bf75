# The Debian package of the two programs and the simulated dive computer, built by scripts/package:
# with yaro-sim a diver who installed the package can try both programs without a device.
include(GNUInstallDirs)

set(YARO_PACKAGE_MAINTAINER
  "YARO maintainers <maintainers@users.noreply.c-seed-aba29a7d.example>"
  CACHE STRING "Name and mail address of the Debian package's maintainer")

# The Debian revision counts the packagings of one version; the newest entry of the changelog
# must name it, so that the two cannot drift apart.
set(yaro_debian_revision 1)
set(yaro_debian_changelog ${CMAKE_CURRENT_LIST_DIR}/debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${yaro_debian_changelog})
file(STRINGS ${yaro_debian_changelog} yaro_changelog_head LIMIT_COUNT 1)
if(NOT yaro_changelog_head MATCHES "^yaro \\(${PROJECT_VERSION}-${yaro_debian_revision}\\) ")
  message(FATAL_ERROR "cmake/debian/changelog does not begin with version "
    "${PROJECT_VERSION}-${yaro_debian_revision}: ${yaro_changelog_head}")
endif()

# Debian wants the changelog and the manual pages compressed, without a time stamp in them.
set(yaro_package_docs ${CMAKE_BINARY_DIR}/package-docs)
set(yaro_compressed)
foreach(source debian/changelog ../docs/man/yaro.1 ../docs/man/yaro-cli.1 ../docs/man/yaro-sim.1)
  get_filename_component(name ${source} NAME)
  if(name STREQUAL "changelog")
    set(name changelog.Debian)
  endif()
  add_custom_command(OUTPUT ${yaro_package_docs}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${yaro_package_docs}
    COMMAND gzip -9nc ${CMAKE_CURRENT_LIST_DIR}/${source} > ${yaro_package_docs}/${name}.gz
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${source}
    VERBATIM)
  list(APPEND yaro_compressed ${yaro_package_docs}/${name}.gz)
endforeach()
add_custom_target(yaro-package-docs ALL DEPENDS ${yaro_compressed})

# The manual pages are German, the programs' own language: the default section, so that
# "man yaro" finds them in every locale. The English texts are built into the program.
install(FILES ${yaro_package_docs}/yaro.1.gz ${yaro_package_docs}/yaro-cli.1.gz
  ${yaro_package_docs}/yaro-sim.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT programs)
install(FILES ${yaro_package_docs}/changelog.Debian.gz ${CMAKE_CURRENT_LIST_DIR}/debian/copyright
  DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT programs)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME yaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${yaro_debian_revision})
set(CPACK_PACKAGE_CONTACT ${YARO_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Reads the memory of an Aladin dive computer into a new logbook file")
set(CPACK_PACKAGE_DESCRIPTION
  "YARO reads the complete memory of an Aladin-family dive computer over its
serial cable, shows the computer's data and its dives, lets the diver merge a
dive into the one before it, and writes the dives into a .log logbook file for
a logbook program and, on request, a UDDF 3.2.3 file; it shows each dive's
depth profile. German user interface; the desktop's windows also in English.
yaro-sim, a simulated dive computer on a pseudo-terminal, lets one try both
programs without a device.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL programs)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own dialogs in German come from this package; shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-translations-l10n)
include(CPack)
