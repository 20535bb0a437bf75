# Shared set-up of the scripts: Debian packages, then a CMake preset configured and built.
# Sourced, not run.

# Configuring and building any preset: the compiler, Qt with its translation tools (lrelease for
# the build, lupdate for scripts/translations), and what the configuration of the tests and
# benchmarks looks for (GoogleTest, Google Benchmark, xmllint).
YARO_BUILD_PACKAGES=(
  cmake ninja-build g++ pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev libxml2-utils
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev libgl-dev qt6-translations-l10n qt6-svg-dev
  libxkbcommon-dev libbz2-dev bzip2 qt6-l10n-tools qt6-tools-dev
)
# The Debian package: cpack's list of dependencies and its look at the files.
YARO_PACKAGING_PACKAGES=(dpkg-dev file)
# ./scripts/test besides: the sanitizer compiler, lintian, the window tests under Xvfb with the
# windows' fonts, the screen-reader test's AT-SPI, a FAT image through FUSE, the browser that the
# page's tests drive.
YARO_TEST_PACKAGES=(clang-14 libclang-rt-14-dev lintian xvfb xauth openbox xdotool
  fonts-liberation2 fonts-comic-neue dosfstools fusefat dbus at-spi2-core python3-pyatspi
  chromium)
# ./scripts/test's builds of the core alone: WebAssembly run by node (emscripten brings it), and
# Windows run by wine64.
YARO_CORE_TARGET_PACKAGES=(emscripten g++-mingw-w64-x86-64-posix wine64)
# ./scripts/screenshots besides: the windows under Xvfb, their fonts, the pictures' tools, a dark
# palette (qt6ct).
YARO_SCREENSHOT_PACKAGES=(xvfb xauth openbox xdotool fonts-liberation2 fonts-comic-neue imagemagick
  qt6ct)
# A script that names no set gets them all.
YARO_PACKAGES=("${YARO_BUILD_PACKAGES[@]}" "${YARO_PACKAGING_PACKAGES[@]}"
  "${YARO_TEST_PACKAGES[@]}" "${YARO_CORE_TARGET_PACKAGES[@]}" "${YARO_SCREENSHOT_PACKAGES[@]}")

# Installs those of the given packages (all of YARO_PACKAGES when none is given) that are missing.
yaro_install_packages() {
  local wanted=("$@")
  [ ${#wanted[@]} -gt 0 ] || wanted=("${YARO_PACKAGES[@]}")
  local missing=()
  local package
  for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "Missing packages, and no sudo to install them; as root: apt-get install ${missing[*]}" >&2
      return 1
    fi
    sudo=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# Configures the preset and builds it, or only the given targets.
yaro_build() {
  local preset=$1
  shift
  local targets=()
  [ $# -eq 0 ] || targets=(--target "$@")
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" "${targets[@]}"
}
