#include "core/model/colour_reduction.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/model/palette.h"
#include "support/pictures.h"
#include "support/printers.h"

namespace dotweaver {
namespace {

using testing::SolidImage;

class ColourReductionTest : public ::testing::Test {
 protected:
  void Reduce(const Image& source, bool dither) {
    ReduceToPalette(source, dither, *grid_, preview_);
  }

  std::unique_ptr<ColorGrid> grid_ = std::make_unique<ColorGrid>();
  Image preview_;
};

// Every palette colour at least once, in an order where neighbours differ.
Image PaletteColours() {
  Image picture(36, 12);
  for (int32_t y = 0; y < 12; ++y) {
    for (int32_t x = 0; x < 36; ++x) {
      const int32_t i = (x * 7 + y * 31) % 216;
      picture.set_pixel(x, y,
                        Rgb{static_cast<uint8_t>(i / 36 * 51), static_cast<uint8_t>(i / 6 % 6 * 51),
                            static_cast<uint8_t>(i % 6 * 51)});
    }
  }
  return picture;
}

TEST_F(ColourReductionTest, DitherLeavesPaletteColoursAsTheyAre) {
  const Image picture = PaletteColours();
  Reduce(picture, true);
  EXPECT_EQ(preview_, picture);
  const ColorGrid dithered = *grid_;
  Reduce(picture, false);
  EXPECT_EQ(*grid_, dithered);
}

TEST_F(ColourReductionTest, DitherTurnsMidGreyIntoACheckerboard) {
  // 128 lies 25 above level 3 (102) and 26 below level 4 (153): each
  // pixel's error swings its neighbours to the other side.
  Reduce(SolidImage(32, 8, Rgb{128, 128, 128}), true);
  for (int32_t y = 0; y < 8; ++y) {
    for (int32_t x = 0; x < 32; ++x) {
      const bool upper = (x + y) % 2 == 0;
      const uint8_t v = upper ? 153 : 102;
      ASSERT_EQ(preview_.pixel(x, y), (Rgb{v, v, v})) << x << "," << y;
      ASSERT_EQ(grid_->at(x, y),
                upper ? PaletteIndexOfLevels(4, 4, 4) : PaletteIndexOfLevels(3, 3, 3));
    }
  }
  // Without dithering the same grey is one colour.
  Reduce(SolidImage(32, 8, Rgb{128, 128, 128}), false);
  EXPECT_EQ(preview_, SolidImage(32, 8, Rgb{153, 153, 153}));
}

TEST_F(ColourReductionTest, DitherKeepsTheMeanOfAFlatColour) {
  // 115 and 40 each lie between two levels; 255 is one.
  Reduce(SolidImage(580, 290, Rgb{115, 40, 255}), true);
  double sums[3] = {};
  for (const Rgb p : preview_.pixels()) {
    ASSERT_TRUE(p.r == 102 || p.r == 153) << int{p.r};
    ASSERT_TRUE(p.g == 0 || p.g == 51) << int{p.g};
    ASSERT_EQ(p.b, 255);
    sums[0] += p.r;
    sums[1] += p.g;
    sums[2] += p.b;
  }
  const double count = 580.0 * 290.0;
  EXPECT_NEAR(sums[0] / count, 115, 0.5);
  EXPECT_NEAR(sums[1] / count, 40, 0.5);
}

TEST_F(ColourReductionTest, OddRowsRunRightToLeft) {
  // Row 1 starts at its right: that pixel's 20 rounds to 0 and hands 7/16
  // of its error (9, rounded) to its left neighbour, whose 29 rounds to 51.
  // Left to right, the same would come out the other way round.
  Image picture = SolidImage(2, 2, Rgb{0, 0, 0});
  picture.set_pixel(0, 1, {20, 0, 0});
  picture.set_pixel(1, 1, {20, 0, 0});
  Reduce(picture, true);
  EXPECT_EQ(preview_.pixel(0, 1), (Rgb{51, 0, 0}));
  EXPECT_EQ(preview_.pixel(1, 1), (Rgb{0, 0, 0}));
  EXPECT_EQ(preview_.pixel(0, 0), (Rgb{0, 0, 0}));
  EXPECT_EQ(preview_.pixel(1, 0), (Rgb{0, 0, 0}));
}

}  // namespace
}  // namespace dotweaver
