#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "core/model/ciede2000.h"
#include "core/model/colour_reduction.h"
#include "core/model/editor_colours.h"
#include "core/model/picture_model.h"
#include "support/pictures.h"
#include "support/printers.h"

namespace dotweaver {
namespace {

using testing::SolidImage;

Editor EditorOf(std::initializer_list<Rgb> rgbs) {
  Editor editor;
  editor.palette = PaletteKind::kShown;
  int32_t x = 0;
  for (const Rgb& rgb : rgbs) editor.colours.push_back({rgb, EditorOffset{x++ * 20'000, 0}});
  return editor;
}

TEST(EditorColoursTest, NearestIsTheFirstOfTheLeastDifferentByBruteForce) {
  std::mt19937 random(3);
  const auto channel = [&] { return static_cast<uint8_t>(random() & 0xFF); };
  Editor editor;
  for (int i = 0; i < 300; ++i)
    editor.colours.push_back({Rgb{channel(), channel(), channel()}, {}});
  EditorColours colours(editor);
  for (int n = 0; n < 3000; ++n) {
    const Rgb wanted{channel(), channel(), channel()};
    const Lab lab = LabOfRgb(wanted);
    int32_t best = 1;
    double least = Ciede2000(lab, LabOfRgb(editor.colours[0].rgb));
    for (size_t i = 1; i < editor.colours.size(); ++i) {
      const double d = Ciede2000(lab, LabOfRgb(editor.colours[i].rgb));
      if (d < least) {
        least = d;
        best = static_cast<int32_t>(i + 1);
      }
    }
    ASSERT_EQ(colours.Nearest(wanted), best)
        << int{wanted.r} << "," << int{wanted.g} << "," << int{wanted.b};
    ASSERT_EQ(colours.Nearest(wanted), best);  // and again from what was kept
  }
}

TEST(EditorColoursTest, TiesGoToTheFirstInTheEditorsOrder) {
  // Distinct colours tie only by a coincidence of rounding; an editor built
  // in code may offer one colour twice, an exact tie whichever way the search
  // meets them.
  const Rgb red{255, 0, 0};
  EditorColours late(EditorOf({{255, 255, 255}, {0, 0, 0}, red, {0, 0, 255}, red}));
  EXPECT_EQ(late.Nearest({250, 10, 3}), 3);
  EXPECT_EQ(late.Nearest(red), 3);
  EditorColours early(EditorOf({red, {255, 255, 255}, red}));
  EXPECT_EQ(early.Nearest({0, 0, 255}), 1);  // far from all, nearest to red
  EXPECT_EQ(early.Nearest({240, 20, 20}), 1);
}

TEST(EditorColoursTest, DefaultEditorsColoursKeepThePaletteRule) {
  EditorColours colours(DefaultEditor());
  EXPECT_TRUE(colours.palette_rule());
  EXPECT_EQ(colours.Nearest({128, 127, 26}), 122);
  EXPECT_EQ(colours.Nearest({25, 26, 230}), 12);
  Editor moved = DefaultEditor();
  moved.colours[0].at = {5, 5};
  moved.palette = PaletteKind::kShown;
  EXPECT_TRUE(HasPaletteColours(moved));
  std::swap(moved.colours[0], moved.colours[1]);
  EXPECT_FALSE(HasPaletteColours(moved));
}

TEST(EditorReductionTest, DefaultEditorReducesExactlyAsThePalette) {
  const Image picture = testing::SolidImage(7, 5, Rgb{115, 40, 255});
  for (const bool dither : {false, true}) {
    auto by_palette = std::make_unique<ColorGrid>();
    auto by_editor = std::make_unique<ColorGrid>();
    Image palette_preview, editor_preview;
    ReduceToPalette(picture, dither, *by_palette, palette_preview);
    EditorColours colours(DefaultEditor());
    ReduceToEditor(picture, colours, dither, *by_editor, editor_preview);
    EXPECT_EQ(*by_editor, *by_palette);
    EXPECT_EQ(editor_preview, palette_preview);
  }
}

TEST(EditorReductionTest, DitherMixesTwoGreysIntoTheMeanOfAFlatGrey) {
  // Black and white only: a flat 50 % grey comes out as a mixture whose mean
  // is the grey, and no pixel is anything but the two.
  EditorColours colours(EditorOf({{0, 0, 0}, {255, 255, 255}}));
  auto grid = std::make_unique<ColorGrid>();
  Image preview;
  ReduceToEditor(SolidImage(64, 32, Rgb{128, 128, 128}), colours, true, *grid, preview);
  double sum = 0;
  for (int32_t y = 0; y < 32; ++y) {
    for (int32_t x = 0; x < 64; ++x) {
      const Rgb p = preview.pixel(x, y);
      ASSERT_TRUE(p == (Rgb{0, 0, 0}) || p == (Rgb{255, 255, 255}));
      ASSERT_EQ(grid->at(x, y), p.r == 0 ? 1 : 2);
      sum += p.r;
    }
  }
  EXPECT_NEAR(sum / (64 * 32), 128, 2);
  // Without dithering every pixel takes the nearer one.
  ReduceToEditor(SolidImage(64, 32, Rgb{128, 128, 128}), colours, false, *grid, preview);
  EXPECT_EQ(preview, SolidImage(64, 32, Rgb{255, 255, 255}));
}

TEST(EditorReductionTest, ImportReducesToTheModelsEditorAndReduceModelChangesIt) {
  auto model = std::make_unique<PictureModel>();
  model->source = SolidImage(2, 1, Rgb{250, 10, 3});
  model->pixel_total = 2;
  ReduceModel(*model,
              std::make_shared<const Editor>(EditorOf({{0, 0, 0}, {255, 255, 255}, {255, 0, 0}})),
              false);
  EXPECT_EQ(model->grid.at(1, 0), 3);
  EXPECT_EQ(model->preview, SolidImage(2, 1, Rgb{255, 0, 0}));
  EXPECT_EQ(dotweaver::EditorOf(*model).colours.size(), 3u);
  ReduceModel(*model, nullptr, false);
  EXPECT_EQ(model->grid.at(1, 0), 181);
  EXPECT_EQ(dotweaver::EditorOf(*model), DefaultEditor());
}

}  // namespace
}  // namespace dotweaver
