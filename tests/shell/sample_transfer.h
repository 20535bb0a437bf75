// The sample's week-end trip of eight dives, as a transfer leaves it before the dive list.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "decoding/device_clock.h"
#include "sample_image.h"
#include "sample_image_builder.h"
#include "transfer/image_check.h"
#include "transfer/shared_state.h"
#include "transfer/unpack.h"

namespace yaro::testing {

inline SharedState SampleTransfer() {
  SharedState state;
  const auto image = sample::BundledSampleImage();
  std::copy(image.begin(), image.end(), state.ImageBuffer.begin());
  state.TransferTime = sample::kTransferTime;
  CheckImage(state);
  EXPECT_FALSE(state.ImageError);
  UnpackImage(state);
  ComputeClockOffset(state);
  return state;
}

}  // namespace yaro::testing
