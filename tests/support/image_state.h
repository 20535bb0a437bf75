// A fresh state holding a built memory image, as reception leaves it.
#pragma once

#include "image_builder.h"
#include "transfer/shared_state.h"

namespace yaro::testing {

inline SharedState StateWithImage(const tools::ImageContent& content) {
  SharedState state;
  state.ImageBuffer = tools::BuildImage(content);
  return state;
}

}  // namespace yaro::testing
