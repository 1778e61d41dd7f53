// Passes into editors other than the default one: the editor's order, its
// points, its kind of palette, its brush and its pause.
#include <gtest/gtest.h>

#include <memory>

#include "core/pass/drawing_run.h"
#include "core/pass/fixed_pass_windows.h"
#include "core/pass/pass_figures.h"
#include "core/pass/pass_pictures.h"

namespace dotweaver {
namespace {

// Three colours of a pop-up palette: the last one first in the editor's
// order, at fractional points.
Editor PopUpEditor() {
  Editor editor;
  editor.name = "three";
  editor.colours = {{Rgb{255, 0, 0}, EditorOffset{10'500, -30'000}},
                    {Rgb{0, 0, 0}, EditorOffset{-7'300, -30'000}},
                    {Rgb{255, 255, 255}, EditorOffset{0, -51'250}}};
  editor.brush = 3;
  editor.pause_ms = 70;
  return editor;
}

// Cells hold positions in the editor: 1 red, 2 black, 3 white.
std::unique_ptr<PictureModel> ModelOf(const std::vector<std::vector<int32_t>>& rows,
                                      Editor editor) {
  auto model = std::make_unique<PictureModel>();
  model->source = Image(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()));
  model->pixel_total = model->source.width() * model->source.height();
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x)
      model->grid.set(static_cast<int32_t>(x), static_cast<int32_t>(y), rows[y][x]);
  model->editor = std::make_shared<const Editor>(std::move(editor));
  return model;
}

TEST(EditorPassTest, PopUpSelectionsAndBrushSquaresAtAFractionalScale) {
  const auto model = ModelOf({{3, 2}, {3, 1}}, PopUpEditor());
  platform::RecordingInput input;
  // At 1.25 the crosshair window at (300, 400) puts the anchor at
  // round(1.25 * 15) = 19 from it.
  FixedPassWindows windows({100, 200}, {300, 400});
  RunControl run;
  PassPoints points;
  PassOptions options;
  options.scale = *DisplayScale::FromThousandths(1250);
  ASSERT_TRUE(RunDrawingPass(*model, run, points, windows, input, options, nullptr));
  // Points: round(1.25 * 10.5) = 13, round(-9.125) = -9, round(-37.5) = -38,
  // round(-64.0625) = -64. Pixel i of a 3-pixel brush at floor(1.25 (3 i +
  // 1.5)) = 1, 5 for i = 0, 1.
  const auto actions = platform::RecognizeActions(input.calls(), 70);
  ASSERT_TRUE(actions);
  std::vector<std::string> lines;
  for (const auto& action : *actions) lines.push_back(platform::FormatAction(action));
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "click 319 419", "click 332 381", "click 105 205",  // red
                       "click 319 419", "click 310 381", "click 105 201",  // black
                       "click 319 419", "click 319 355", "drag 101 201 201",
                       "click 101 205",  // white
                   }));
  EXPECT_EQ(run.pixels_done, 4);
}

TEST(EditorPassTest, ColoursBeyondThePalettesIndicesAreDrawnAndCounted) {
  Editor many;
  for (int32_t i = 0; i < 1024; ++i) {
    many.colours.push_back({Rgb{static_cast<uint8_t>(i >> 2), static_cast<uint8_t>(i & 3), 0},
                            EditorOffset{1'000 * (i % 32), -1'000 * (i / 32)}});
  }
  many.palette = PaletteKind::kShown;
  const auto model = ModelOf({{1024, 300}}, many);
  platform::RecordingInput input;
  FixedPassWindows windows({100, 200}, {300, 400});
  RunControl run;
  PassPoints points;
  ASSERT_TRUE(RunDrawingPass(*model, run, points, windows, input));
  const auto actions = platform::RecognizeActions(input.calls());
  ASSERT_TRUE(actions);
  std::vector<std::string> lines;
  for (const auto& action : *actions) lines.push_back(platform::FormatAction(action));
  // Colour 300 at (11, -9) from the anchor (315, 415), then colour 1024 at
  // (31, -31); one click each, the palette being always shown.
  EXPECT_EQ(lines, (std::vector<std::string>{"click 326 406", "click 101 200", "click 346 384",
                                             "click 100 200"}));
  const PassFigures figures = CountPassFigures(*model);
  EXPECT_EQ(figures.palette_selections, 2);
  EXPECT_EQ(figures.duration_ms, 50 * (2 + 2));
}

}  // namespace
}  // namespace dotweaver
