#include "cli/picture_loader.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "cli/cli_text.h"
#include "cli/error_text.h"
#include "files/system_reason.h"

namespace yaro::cli {

namespace {

// In the build the module lies beside the program; installed, in YARO_PICTURE_MODULE_DIR,
// relative to the program's folder.
std::vector<std::filesystem::path> ModulePlaces() {
  std::error_code error;
  const std::filesystem::path folder =
      std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  if (error) {
    // Never a search of the system's library path for a module of this name.
    throw std::runtime_error(
        Filled(Tr("yaro::cli", "Der Ordner von yaro-cli ist nicht zu finden: %1."),
               ErrorText(SystemReasonText(error.value()))));
  }
  return {folder / kPictureModuleName,
          (folder / YARO_PICTURE_MODULE_DIR / kPictureModuleName).lexically_normal()};
}

RenderPictureFunction LoadRenderFunction() {
  std::string reasons;
  for (const std::filesystem::path& place : ModulePlaces()) {
    // A module that is not there or may not be read, the common case, in our words; the loader's
    // own text is kept for one that is there, as it names the library that is missing.
    const int file = ::open(place.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
      reasons += (reasons.empty() ? "" : "; ") + place.string() + ": " +
                 ErrorText(SystemReasonText(errno));
      continue;
    }
    ::close(file);
    // Loaded once for the run and never unloaded: Qt's libraries stay until the end anyway.
    if (void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL)) {
      if (void* function = dlsym(module, kRenderPictureSymbol)) {
        return reinterpret_cast<RenderPictureFunction>(function);
      }
      reasons += std::string(reasons.empty() ? "" : "; ") + dlerror();
      dlclose(module);
      continue;
    }
    reasons += std::string(reasons.empty() ? "" : "; ") + dlerror();
  }
  throw std::runtime_error(
      Filled(Tr("yaro::cli", "Das Modul für Bilder (%1) kann nicht geladen werden: %2."),
             std::string(kPictureModuleName), reasons));
}

}  // namespace

std::vector<std::uint8_t> RenderPicture(const PictureRequest& request) {
  static const RenderPictureFunction render = LoadRenderFunction();
  std::vector<std::uint8_t> bytes;
  render(request, bytes);
  return bytes;
}

}  // namespace yaro::cli
