#include "platform/win32/absolute_coordinates.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace dotweaver::platform {
namespace {

// The pixel normalised coordinate `n` lands on, by the mapping Windows uses
// (divisor 65536) or the one some descriptions give (65535).
int64_t Landing(int32_t n, int32_t extent, int64_t divisor) {
  return int64_t{n} * extent / divisor;
}

std::vector<int32_t> Extents() {
  std::vector<int32_t> extents;
  for (int32_t extent = 1; extent <= 4096; ++extent) extents.push_back(extent);
  // Two, three and four 4K monitors side by side, and the limits.
  for (int32_t extent : {7680, 11520, 15360, 32767, 32768, 65535, 65536}) {
    extents.push_back(extent);
  }
  return extents;
}

TEST(NormalisedCoordinateTest, EveryPixelOfEveryExtentIsHitExactly) {
  for (const int32_t extent : Extents()) {
    for (int32_t pixel = 0; pixel < extent; ++pixel) {
      const int32_t n = NormalisedCoordinate(pixel, extent);
      ASSERT_GE(n, 0) << extent << " " << pixel;
      ASSERT_LE(n, kNormalisedMax) << extent << " " << pixel;
      ASSERT_EQ(Landing(n, extent, 65536), pixel) << "extent " << extent;
      if (extent <= 32767) {
        ASSERT_EQ(Landing(n, extent, 65535), pixel) << "extent " << extent;
      }
    }
  }
}

TEST(NormalisedCoordinateTest, OffsetsOffTheScreenLandOnItsEdge) {
  EXPECT_EQ(NormalisedCoordinate(-1, 1280), 0);
  EXPECT_EQ(NormalisedCoordinate(-5'000'000'000, 1280), 0);
  EXPECT_EQ(Landing(NormalisedCoordinate(1280, 1280), 1280, 65536), 1279);
  EXPECT_EQ(Landing(NormalisedCoordinate(5'000'000'000, 1280), 1280, 65536), 1279);
  EXPECT_EQ(NormalisedCoordinate(3, 0), 0);
}

}  // namespace
}  // namespace dotweaver::platform
