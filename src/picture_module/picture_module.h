// The PNG and SVG pictures come from a module that yaro-cli loads only when it draws one: Qt Gui
// alone would add some 7 MB to every run of yaro-cli, the download's included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "decoding/profile_samples.h"

namespace yaro::cli {

enum class PictureFormat { Png, Svg };

struct PictureRequest {
  const ProfilePoint* points = nullptr;
  std::size_t pointCount = 0;
  int maximumDepthCentimetres = 0;  // the dive's, as the list gives it
  PictureFormat format = PictureFormat::Png;
  int width = 0;
  int height = 0;
  const char* decimalSeparator = ".";  // UTF-8
  const char* title = "";              // UTF-8, the SVG's title
  // UTF-8, in the chosen language: the module has no translation of its own.
  const char* timeAxisTitle = "";
  const char* depthAxisTitle = "";
  const char* qtFailure = "";  // what yaro-cli says when Qt cannot start
};

// The module's one function: paints the picture into bytes.
using RenderPictureFunction = void (*)(const PictureRequest& request,
                                       std::vector<std::uint8_t>& bytes);
inline constexpr const char* kRenderPictureSymbol = "YaroRenderProfilePicture";
inline constexpr const char* kPictureModuleName = "yaro-picture.so";

}  // namespace yaro::cli
