// The sample's week-end trip of eight dives, as a transfer leaves it before the dive list.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "image/image_check.h"
#include "sample_image.h"
#include "sample_image_builder.h"
#include "transfer/transfer_sequence.h"

namespace yaro::testing {

inline MemoryImage SampleImage() {
  MemoryImage image{};
  const auto sample = sample::BundledSampleImage();
  std::copy(sample.begin(), sample.end(), image.begin());
  EXPECT_TRUE(CheckImage(image));
  return image;
}

inline UnpackedTransfer SampleTransfer() {
  return UnpackTransfer(SampleImage(), sample::kTransferTime);
}

}  // namespace yaro::testing
