# The core's own tests on a target without Qt, each program run through the target's emulator.

if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_NAME STREQUAL "Windows")
  # Wine keeps its Windows installation in a prefix of the build tree, made once before the tests
  # so that they do not all make it at the same time; its own set-up and the desktop entries it
  # would write go to the test folders too. No debugging lines, no Mono or Gecko to offer.
  set(YARO_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
  set(YARO_EMULATOR_ENVIRONMENT "WINEPREFIX=set:${YARO_WINE_PREFIX}" "WINEDEBUG=set:-all"
    "WINEDLLOVERRIDES=set:mscoree,mshtml=\\;winemenubuilder.exe=d")
  set(YARO_EMULATOR_TEST_PROPERTIES FIXTURES_REQUIRED wine_prefix)
  add_test(NAME wine_prefix COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init)
  set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine_prefix
    ENVIRONMENT_MODIFICATION "${YARO_TEST_USER_FOLDERS};${YARO_EMULATOR_ENVIRONMENT}")
endif()

add_subdirectory(texts)
add_subdirectory(image)
add_subdirectory(decoding)
add_subdirectory(divelist)
add_subdirectory(export)
add_subdirectory(settings)
add_subdirectory(transfer)
add_subdirectory(archive)
if(YARO_WEB_BINDING)
  add_subdirectory(web_binding)
endif()
if(YARO_WEB_BINDING)
  # The archive on a file system, as the page's module has it, with those of its tests that need
  # no signals, no other user's rights and no child process, which a program under node lacks.
  yaro_add_test(atomic_file_without_links_test SOURCES files/atomic_file_without_links_test.cpp
    LIBS yaro_files)
  yaro_add_test(archive_import_test SOURCES archive_on_disk/archive_import_test.cpp
    LIBS yaro_archive_on_disk)
  yaro_add_test(new_dives_in_archive_test SOURCES archive_on_disk/new_dives_in_archive_test.cpp
    LIBS yaro_archive_on_disk)
endif()
