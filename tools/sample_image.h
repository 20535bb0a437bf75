// The bundled sample image, built into the program from tools/sample/sample.img.
#pragma once

#include <cstdint>
#include <span>

namespace yaro::sample {

std::span<const std::uint8_t> BundledSampleImage();

}  // namespace yaro::sample
