// The device points of a pass at a display scale, by the rule without the
// screen: each expectation is worked out by hand from the 96-dpi geometry.
#include "core/pass/screen_geometry.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/pass/drawing_run.h"
#include "core/pass/fixed_pass_windows.h"
#include "core/pass/pass_pictures.h"

namespace dotweaver {
namespace {

using platform::RecordingInput;

DisplayScale Scale(int32_t thousandths) { return *DisplayScale::FromThousandths(thousandths); }

struct GeometryCase {
  const char* name;
  int32_t thousandths;
  int32_t anchor_offset;       // round(s * 15)
  int32_t last_column_offset;  // round(s * 238): column 18
  int32_t first_row_offset;    // round(s * -196): row 1
  int32_t last_row_offset;     // round(s * -42): row 12
  int32_t first_pixel;         // floor(s * 0.5)
  int32_t last_pixel_x;        // floor(s * 579.5)
  int32_t last_pixel_y;        // floor(s * 289.5)
};

void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

class ScreenGeometryTest : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(ScreenGeometryTest, PaletteCornersFromTheCrosshairWindowWhereverItStands) {
  const GeometryCase& c = GetParam();
  const DisplayScale scale = Scale(c.thousandths);
  // On the screen, and far enough up and left that every point is negative.
  for (const ScreenPoint window : {ScreenPoint{300, 400}, ScreenPoint{-600, -50}}) {
    const ScreenPoint anchor = PaletteAnchorAt(scale, window);
    ASSERT_EQ(anchor, (ScreenPoint{window.x + c.anchor_offset, window.y + c.anchor_offset}));
    EXPECT_EQ(PaletteCellAt(scale, anchor, {1, 1}),
              (ScreenPoint{anchor.x, anchor.y + c.first_row_offset}));
    EXPECT_EQ(PaletteCellAt(scale, anchor, {18, 1}),
              (ScreenPoint{anchor.x + c.last_column_offset, anchor.y + c.first_row_offset}));
    EXPECT_EQ(PaletteCellAt(scale, anchor, {1, 12}),
              (ScreenPoint{anchor.x, anchor.y + c.last_row_offset}));
    EXPECT_EQ(PaletteCellAt(scale, anchor, {18, 12}),
              (ScreenPoint{anchor.x + c.last_column_offset, anchor.y + c.last_row_offset}));
  }
}

TEST_P(ScreenGeometryTest, FirstAndLastPicturePixelsFromTheWindowsTopLeft) {
  const GeometryCase& c = GetParam();
  const DisplayScale scale = Scale(c.thousandths);
  for (const ScreenPoint origin : {ScreenPoint{100, 200}, ScreenPoint{-700, -300}}) {
    EXPECT_EQ(PicturePixelAt(scale, origin, 0, 0),
              (ScreenPoint{origin.x + c.first_pixel, origin.y + c.first_pixel}));
    EXPECT_EQ(PicturePixelAt(scale, origin, 579, 289),
              (ScreenPoint{origin.x + c.last_pixel_x, origin.y + c.last_pixel_y}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scales, ScreenGeometryTest,
    ::testing::Values(GeometryCase{"One", 1000, 15, 238, -196, -42, 0, 579, 289},
                      // 18.75, 297.5 and -52.5 round away from zero.
                      GeometryCase{"OneAndAQuarter", 1250, 19, 298, -245, -53, 0, 724, 361},
                      GeometryCase{"OneAndAHalf", 1500, 23, 357, -294, -63, 0, 869, 434},
                      GeometryCase{"Two", 2000, 30, 476, -392, -84, 1, 1159, 579},
                      GeometryCase{"TwoAndAHalf", 2500, 38, 595, -490, -105, 1, 1448, 723}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenGeometryTest, SumsWrapAsThePassesScreenSumsDo) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  // (1, 3) and (23, 23) from the windows' corners.
  EXPECT_EQ(PicturePixelAt(Scale(2000), {kMax, kMax - 3}, 0, 1), (ScreenPoint{kMin, kMax}));
  EXPECT_EQ(PaletteAnchorAt(Scale(1500), {kMax - 22, 0}), (ScreenPoint{kMin, 23}));
}

struct ScaledPassCase {
  const char* name;
  int32_t thousandths;
  std::vector<std::string> actions;
};

void PrintTo(const ScaledPassCase& c, std::ostream* os) { *os << c.name; }

class ScaledPassActionsTest : public ::testing::TestWithParam<ScaledPassCase> {};

// A column of three pixels of the colour in cell (1, 1), with the picture
// window at (100, 200) and the crosshair window at (300, 400): the colour
// button, the cell 196 96-dpi pixels above it, and a drag from the first
// pixel's point to the second's and a click on the third's.
TEST_P(ScaledPassActionsTest, SelectsAndDrawsARunAtTheScalesPoints) {
  const auto model = MakePictureModel({"a", "a", "a"});
  RecordingInput input;
  input.set_record_key_queries(false);
  FixedPassWindows windows({100, 200}, {300, 400});
  PassPoints points;
  RunControl run;
  PassOptions options;
  options.scale = Scale(GetParam().thousandths);
  ASSERT_TRUE(RunDrawingPass(*model, run, points, windows, input, options, nullptr));
  EXPECT_EQ(ActionLines(input), GetParam().actions);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, ScaledPassActionsTest,
    ::testing::Values(
        ScaledPassCase{
            "One", 1000, {"click 315 415", "click 315 219", "drag 100 200 201", "click 100 202"}},
        ScaledPassCase{"OneAndAQuarter",
                       1250,
                       {"click 319 419", "click 319 174", "drag 100 200 201", "click 100 203"}},
        ScaledPassCase{"OneAndAHalf",
                       1500,
                       {"click 323 423", "click 323 129", "drag 100 200 202", "click 100 203"}},
        ScaledPassCase{
            "Two", 2000, {"click 330 430", "click 330 38", "drag 101 201 203", "click 101 205"}},
        ScaledPassCase{"TwoAndAHalf",
                       2500,
                       {"click 338 438", "click 338 -52", "drag 101 201 203", "click 101 206"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScaleTextCase {
  const char* text;
  int32_t thousandths;  // 0: not a scale
};

class DisplayScaleTextTest : public ::testing::TestWithParam<ScaleTextCase> {};

TEST_P(DisplayScaleTextTest, ParsesExactlyAndWritesTheShortestForm) {
  const std::optional<DisplayScale> scale = DisplayScale::Parse(GetParam().text);
  if (GetParam().thousandths == 0) {
    EXPECT_FALSE(scale) << scale->thousandths();
    return;
  }
  ASSERT_TRUE(scale);
  EXPECT_EQ(scale->thousandths(), GetParam().thousandths);
  EXPECT_EQ(DisplayScale::Parse(scale->Text()), scale);
}

INSTANTIATE_TEST_SUITE_P(Texts, DisplayScaleTextTest,
                         ::testing::Values(ScaleTextCase{"1", 1000}, ScaleTextCase{"1.25", 1250},
                                           ScaleTextCase{"1.5", 1500}, ScaleTextCase{"0.75", 750},
                                           ScaleTextCase{"2.125", 2125}, ScaleTextCase{"4", 4000},
                                           ScaleTextCase{"1.0", 1000}, ScaleTextCase{"0", 0},
                                           ScaleTextCase{"0.000", 0}, ScaleTextCase{"4.5", 0},
                                           ScaleTextCase{"10", 0}, ScaleTextCase{".5", 0},
                                           ScaleTextCase{"1.", 0}, ScaleTextCase{"+1", 0},
                                           ScaleTextCase{"1.2345", 0}, ScaleTextCase{"", 0},
                                           ScaleTextCase{"1e0", 0}),
                         [](const auto& info) {
                           // The text as a test name: "1.25" as "1_25", "" as "empty".
                           std::string name = info.param.text;
                           if (name.empty()) return std::string("empty");
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return "text_" + name;
                         });

TEST(DisplayScaleTextTest, WritesNoTrailingZeros) {
  EXPECT_EQ(Scale(1000).Text(), "1");
  EXPECT_EQ(Scale(1250).Text(), "1.25");
  EXPECT_EQ(Scale(1500).Text(), "1.5");
  EXPECT_EQ(Scale(1005).Text(), "1.005");
  EXPECT_EQ(Scale(4000).Text(), "4");
}

}  // namespace
}  // namespace dotweaver
