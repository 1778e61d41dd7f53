#include "core/picture/picture_canvas.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/pictures.h"
#include "support/printers.h"

namespace dotweaver {
namespace {

using testing::SolidImage;

PictureLimits Box(int32_t width, int32_t height, PictureFitting fitting) {
  PictureLimits limits;
  limits.width = width;
  limits.height = height;
  limits.fitting = fitting;
  return limits;
}

// Puts every pixel of `picture`, row by row.
Image Through(const Image& picture, const PictureLimits& limits, Rgb background = {}) {
  PictureCanvas canvas(picture.width(), picture.height(), limits, background);
  for (int32_t y = 0; y < picture.height(); ++y) {
    canvas.PutRow(y, 0,
                  std::span(picture.pixels())
                      .subspan(static_cast<size_t>(y) * picture.width(),
                               static_cast<size_t>(picture.width())));
  }
  return std::move(canvas).Finish();
}

TEST(PictureCanvasTest, FitsTwoByTwoBlocksToTheirAverages) {
  // 1160 by 580 of 2 by 2 blocks, each of four different pixels.
  Image picture(1160, 580);
  const auto block = [](int32_t bx, int32_t by, int32_t i) {
    return Rgb{static_cast<uint8_t>((bx * 7 + i * 40) % 256),
               static_cast<uint8_t>((by * 3 + i * 10) % 256), static_cast<uint8_t>(i * 60)};
  };
  for (int32_t y = 0; y < 580; ++y)
    for (int32_t x = 0; x < 1160; ++x)
      picture.set_pixel(x, y, block(x / 2, y / 2, (y % 2) * 2 + x % 2));

  const Image fitted = Through(picture, Box(580, 290, PictureFitting::kFit));
  ASSERT_EQ(fitted.width(), 580);
  ASSERT_EQ(fitted.height(), 290);
  for (int32_t by = 0; by < 290; ++by) {
    for (int32_t bx = 0; bx < 580; ++bx) {
      int r = 0, g = 0, b = 0;
      for (int32_t i = 0; i < 4; ++i) {
        r += block(bx, by, i).r;
        g += block(bx, by, i).g;
        b += block(bx, by, i).b;
      }
      // Half up: a sum of four is (sum + 2) / 4.
      const Rgb mean{static_cast<uint8_t>((r + 2) / 4), static_cast<uint8_t>((g + 2) / 4),
                     static_cast<uint8_t>((b + 2) / 4)};
      ASSERT_EQ(fitted.pixel(bx, by), mean) << bx << "," << by;
    }
  }
}

TEST(PictureCanvasTest, WeighsPartlyCoveredPixelsByTheCoveredPart) {
  // Three columns into two: each kept column covers one picture column
  // whole and a half of the middle one.
  Image picture(3, 1);
  picture.set_pixel(0, 0, {0, 90, 255});
  picture.set_pixel(1, 0, {30, 0, 255});
  picture.set_pixel(2, 0, {60, 255, 0});
  const Image fitted = Through(picture, Box(2, 1, PictureFitting::kFit));
  ASSERT_EQ(fitted.width(), 2);
  ASSERT_EQ(fitted.height(), 1);
  EXPECT_EQ(fitted.pixel(0, 0), (Rgb{10, 60, 255}));  // (2 * p0 + p1) / 3
  EXPECT_EQ(fitted.pixel(1, 0), (Rgb{50, 170, 85}));  // (p1 + 2 * p2) / 3
}

struct FitSizeCase {
  int32_t width;
  int32_t height;
  int32_t fitted_width;
  int32_t fitted_height;
};

class PictureCanvasFitSizeTest : public ::testing::TestWithParam<FitSizeCase> {};

TEST_P(PictureCanvasFitSizeTest, KeepsTheProportionsAndAFlatColour) {
  const FitSizeCase& c = GetParam();
  const Image fitted =
      Through(SolidImage(c.width, c.height, Rgb{17, 200, 99}), Box(580, 290, PictureFitting::kFit));
  EXPECT_EQ(fitted, SolidImage(c.fitted_width, c.fitted_height, Rgb{17, 200, 99}));
}

INSTANTIATE_TEST_SUITE_P(Sizes, PictureCanvasFitSizeTest,
                         ::testing::Values(FitSizeCase{700, 400, 508, 290},   // 507.5 rounds up
                                           FitSizeCase{600, 100, 580, 97},    // 96.7
                                           FitSizeCase{100, 400, 73, 290},    // 72.5 rounds up
                                           FitSizeCase{1000, 290, 580, 168},  // 168.2
                                           FitSizeCase{5000, 1, 580, 1},      // never below one row
                                           FitSizeCase{1, 5000, 1, 290},
                                           FitSizeCase{580, 290, 580,
                                                       290},  // fits already: untouched
                                           FitSizeCase{10, 7, 10, 7}));

TEST(PictureCanvasTest, SmallerPictureIsUntouchedWhenFitting) {
  Image picture(4, 3);
  for (int32_t i = 0; i < 12; ++i) picture.pixels()[static_cast<size_t>(i)] = Rgb{uint8_t(i), 1, 2};
  EXPECT_EQ(Through(picture, Box(580, 290, PictureFitting::kFit)), picture);
}

TEST(PictureCanvasTest, CropKeepsTheTopLeftAndDropsTheRest) {
  PictureCanvas canvas(10, 10, Box(3, 2, PictureFitting::kCrop), Rgb{255, 255, 255});
  EXPECT_FALSE(canvas.fitting());
  EXPECT_EQ(canvas.wanted_width(), 3);
  EXPECT_EQ(canvas.wanted_height(), 2);
  const std::vector<Rgb> row(10, Rgb{1, 2, 3});
  canvas.PutRow(1, 1, row);  // cut at the box's right edge
  canvas.PutRow(2, 0, row);  // below the box
  canvas.Put(-1, 0, Rgb{});  // left of the picture
  Image expected = SolidImage(3, 2, Rgb{255, 255, 255});
  expected.set_pixel(1, 1, {1, 2, 3});
  expected.set_pixel(2, 1, {1, 2, 3});
  EXPECT_EQ(std::move(canvas).Finish(), expected);
}

TEST(PictureCanvasTest, PixelsNeverPutAreTheBackgroundWhenFitting) {
  // Only the left half of a 4 by 2 picture is put; fitted into 2 by 1, the
  // right kept pixel is all background and the left one all picture.
  PictureCanvas canvas(4, 2, Box(2, 1, PictureFitting::kFit), Rgb{255, 255, 255});
  ASSERT_TRUE(canvas.fitting());
  const std::vector<Rgb> half(2, Rgb{0, 100, 201});
  canvas.PutRow(0, 0, half);
  canvas.PutRow(1, 0, half);
  Image expected(2, 1);
  expected.set_pixel(0, 0, {0, 100, 201});
  expected.set_pixel(1, 0, {255, 255, 255});
  EXPECT_EQ(std::move(canvas).Finish(), expected);
}

}  // namespace
}  // namespace dotweaver
