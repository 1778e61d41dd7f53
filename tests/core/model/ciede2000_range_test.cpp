#include "core/model/ciede2000_range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace dotweaver {
namespace {

double Chroma(const Lab& c) { return std::sqrt(c.a * c.a + c.b * c.b); }

// Boxes of one side anywhere in the sRGB colours (many across the neutral
// axis or in the blue hues where the rotation term is strongest), each
// against colours near it and far from it; every bound is checked at the
// box's corners and at points inside and on its faces.
class BoxDifferencesTest : public ::testing::TestWithParam<double> {};

TEST_P(BoxDifferencesTest, BoundsHoldAtEveryPointTried) {
  const double side = GetParam();
  std::mt19937 random(static_cast<uint32_t>(side * 16));
  std::uniform_real_distribution<double> unit(0, 1);
  const auto channel = [&] { return static_cast<uint8_t>(random() & 0xFF); };
  const auto near = [&](double v, double reach) { return v + (2 * unit(random) - 1) * reach; };
  for (int n = 0; n < 250; ++n) {
    Lab corner = LabOfRgb({channel(), channel(), channel()});
    if (n % 4 == 0) corner = {near(50, 50), near(0, side), near(0, side)};  // around neutral
    if (n % 4 == 1) corner = {near(40, 30), near(10, 20), near(-50, 30)};   // blue
    const LabBox box{corner.l,        corner.l + side, corner.a,
                     corner.a + side, corner.b,        corner.b + side};
    const BoxDifferences differences(box);
    for (int m = 0; m < 12; ++m) {
      Lab colour = LabOfRgb({channel(), channel(), channel()});
      if (m % 2 == 0)
        colour = {near(corner.l, 3 * side), near(corner.a, 3 * side), near(corner.b, 3 * side)};
      if (m == 1) colour = {near(corner.l, side), -corner.a, -corner.b};  // opposite hue
      const double chroma = Chroma(colour);
      const DifferenceRange range = differences.Range(colour, chroma);
      const double rough = differences.RoughLeast(colour, chroma);
      for (int k = 0; k < 200; ++k) {
        Lab p{near(corner.l + side / 2, side / 2), near(corner.a + side / 2, side / 2),
              near(corner.b + side / 2, side / 2)};
        if (k < 8) {
          p = {k & 1 ? box.l1 : box.l0, k & 2 ? box.a1 : box.a0, k & 4 ? box.b1 : box.b0};
        } else if (k < 40) {
          (k % 3 == 0   ? p.l
           : k % 3 == 1 ? p.a
                        : p.b) = k % 2 ? (k % 3 == 0   ? box.l1
                                          : k % 3 == 1 ? box.a1
                                                       : box.b1)
                                       : (k % 3 == 0   ? box.l0
                                          : k % 3 == 1 ? box.a0
                                                       : box.b0);
        }
        const double difference = Ciede2000(p, colour);
        ASSERT_LE(range.least, difference) << n << " " << m << " " << k;
        ASSERT_GE(range.most, difference) << n << " " << m << " " << k;
        ASSERT_LE(rough, difference) << n << " " << m << " " << k;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sides, BoxDifferencesTest, ::testing::Values(0.0, 0.25, 1, 4, 8, 32));

TEST(BoxDifferencesTest, BoundsOfASmallBoxAreClose) {
  // What the search gains from: over a box of 1 the bounds stay within a
  // few tenths of what the box's points reach.
  const LabBox box{50, 51, 20, 21, 10, 11};
  const BoxDifferences differences(box);
  const Lab colour{53, 25, 12};
  const DifferenceRange range = differences.Range(colour, Chroma(colour));
  EXPECT_GT(range.least, Ciede2000({51, 21, 11}, colour) - 0.3);
  EXPECT_LT(range.most, Ciede2000({50, 20, 10}, colour) + 0.3);
}

}  // namespace
}  // namespace dotweaver
