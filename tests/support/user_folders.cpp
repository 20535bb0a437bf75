// Linked into every test program: run by hand as well as by ctest, it keeps the user's folders in
// the build tree, so that no download of a test lands in the user's archive and no setting or file
// dialog of one in the user's settings. Set before main, ahead of every test; a test that needs
// other folders sets its own.
#include <cstdlib>

namespace {

#ifdef _WIN32
// Windows has no setenv.
int setenv(const char* name, const char* value, int overwrite) {
  if (overwrite == 0 && std::getenv(name) != nullptr) {
    return 0;
  }
  return ::_putenv_s(name, value);
}
#endif

const bool kUserFoldersInTheBuildTree = [] {
  setenv("HOME", YARO_TEST_HOME, 1);
  setenv("XDG_DATA_HOME", YARO_TEST_DATA_HOME, 1);
  setenv("XDG_CONFIG_HOME", YARO_TEST_CONFIG_HOME, 1);
  setenv("XDG_CACHE_HOME", YARO_TEST_CACHE_HOME, 1);
  // The sample files' folder, which ctest names; kept when given.
  setenv("YARO_SOURCE_DIR", YARO_TEST_SOURCE_DIR, 0);
  return true;
}();

}  // namespace
