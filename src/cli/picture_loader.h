// Loads the picture module (picture_module.h) beside yaro-cli, or where it is installed.
#pragma once

#include <cstdint>
#include <vector>

#include "picture_module/picture_module.h"

namespace yaro::cli {

// Throws std::runtime_error, in German, when the module cannot be loaded.
std::vector<std::uint8_t> RenderPicture(const PictureRequest& request);

}  // namespace yaro::cli
