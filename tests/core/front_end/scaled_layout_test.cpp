#include "core/front_end/scaled_layout.h"

#include <gtest/gtest.h>

#include "core/pass/screen_geometry.h"

namespace dotweaver::layout {
namespace {

DisplayScale Scale(int32_t thousandths) { return *DisplayScale::FromThousandths(thousandths); }

struct WindowsAtScale {
  int32_t thousandths;
  ScreenPoint main_position;
  int32_t client_width;
  int32_t loaded_height;
  int32_t crosshair_centre;
};

class ScaledLayoutTest : public ::testing::TestWithParam<WindowsAtScale> {};

TEST_P(ScaledLayoutTest, MainWindowAndCrosshairAsTheDesktopShowsThemAtTheScale) {
  const DisplayScale scale = Scale(GetParam().thousandths);
  EXPECT_EQ(ScaledPoint(scale, kMainWindowPosition), GetParam().main_position);
  EXPECT_EQ(ScaledLength(scale, kMainClientWidth), GetParam().client_width);
  EXPECT_EQ(ScaledLength(scale, kMainLoadedHeight), GetParam().loaded_height);
  EXPECT_EQ(CrosshairCentreAt(scale), GetParam().crosshair_centre);
  EXPECT_EQ(CrosshairSizeAt(scale), 2 * GetParam().crosshair_centre + 1);
  // The cross marks the anchor a pass clicks.
  EXPECT_EQ(PaletteAnchorAt(scale, {100, -7}),
            (ScreenPoint{100 + GetParam().crosshair_centre, -7 + GetParam().crosshair_centre}));
}

TEST_P(ScaledLayoutTest, EveryControlStaysInsideTheLoadedClientArea) {
  const DisplayScale scale = Scale(GetParam().thousandths);
  const int32_t client_height =
      ScaledLength(scale, kMainLoadedHeight) - ScaledLength(scale, kAssumedFrameHeight);
  for (const ControlSpec& control : kMainControls) {
    const ClientRect rect = ScaledRect(scale, control.rect);
    EXPECT_LE(rect.left + rect.width, GetParam().client_width) << control.name;
    EXPECT_LE(rect.top + rect.height, client_height) << control.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledLayoutTest,
                         ::testing::Values(WindowsAtScale{1000, {191, 104}, 688, 150, 15},
                                           WindowsAtScale{1250, {239, 130}, 860, 188, 19},
                                           WindowsAtScale{1500, {287, 156}, 1032, 225, 23},
                                           WindowsAtScale{2000, {382, 208}, 1376, 300, 30},
                                           WindowsAtScale{2500, {478, 260}, 1720, 375, 38}));

TEST(ScaledLayout, TextWidthInTheLayoutsPixelsRoundsUp) {
  EXPECT_EQ(UnscaledLength(DisplayScale{}, 245), 245);
  EXPECT_EQ(UnscaledLength(Scale(1250), 250), 200);
  EXPECT_EQ(UnscaledLength(Scale(1250), 251), 201);
  EXPECT_EQ(UnscaledLength(Scale(1500), 0), 0);
}

Image Stripes(int32_t width, int32_t height) {
  Image image(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      image.set_pixel(x, y, Rgb{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0});
    }
  }
  return image;
}

TEST(PreviewAtScale, IsThePreviewItselfAtOne) {
  const Image preview = Stripes(5, 3);
  EXPECT_EQ(PreviewAt(DisplayScale{}, 1, preview), preview);
}

// Each device pixel shows the picture pixel whose editor pixel holds it; at a
// whole scale the point a pass clicks for pixel i by the rule without the
// screen shows pixel i (at a fractional one it may fall into its neighbour's).
TEST(PreviewAtScale, DevicePixelShowsThePixelDrawnThere) {
  const Image preview = Stripes(7, 4);
  for (const int32_t thousandths : {1250, 1500, 1750, 2000, 2500}) {
    const DisplayScale scale = Scale(thousandths);
    const Image shown = PreviewAt(scale, 1, preview);
    EXPECT_EQ(shown.width(), ScaledLength(scale, 7)) << thousandths;
    EXPECT_EQ(shown.height(), ScaledLength(scale, 4)) << thousandths;
    for (int32_t x = 0; x < shown.width(); ++x) {
      EXPECT_EQ(shown.pixel(x, 0).r, std::min<int64_t>(int64_t{x} * 1000 / thousandths, 6))
          << thousandths << " at " << x;
    }
    for (int32_t i = 0; scale.whole() && i < 7; ++i) {
      const int32_t at = ScaledPixelCentre(scale, i);
      EXPECT_EQ(shown.pixel(at, ScaledPixelCentre(scale, 3)), preview.pixel(i, 3))
          << thousandths << " pixel " << i;
    }
  }
}

// With a brush of b editor pixels each pixel takes b x s device pixels, and the
// centre of its square (where a pass clicks) shows it.
TEST(PreviewAtScale, BrushWidensEveryPixelToItsSquare) {
  const Image preview = Stripes(5, 2);
  for (const int32_t thousandths : {1000, 1500, 2000}) {
    const DisplayScale scale = Scale(thousandths);
    const Image shown = PreviewAt(scale, 3, preview);
    EXPECT_EQ(shown.width(), ScaledLength(scale, 15)) << thousandths;
    EXPECT_EQ(shown.height(), ScaledLength(scale, 6)) << thousandths;
    for (int32_t i = 0; i < 5; ++i) {
      const int32_t centre = static_cast<int32_t>(int64_t{thousandths} * (6 * i + 3) / 2000);
      EXPECT_EQ(shown.pixel(centre, 0).r, i) << thousandths << " pixel " << i;
    }
  }
}

}  // namespace
}  // namespace dotweaver::layout
