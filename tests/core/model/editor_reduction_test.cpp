#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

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

// The nearest colour as the definition reads: every colour compared, the
// first of the least kept.
int32_t NearestByBruteForce(const std::vector<Lab>& editor, Rgb wanted) {
  const Lab lab = LabOfRgb(wanted);
  int32_t best = 1;
  double least = Ciede2000(lab, editor[0]);
  for (size_t i = 1; i < editor.size(); ++i) {
    const double d = Ciede2000(lab, editor[i]);
    if (d < least) {
      least = d;
      best = static_cast<int32_t>(i + 1);
    }
  }
  return best;
}

struct RandomEditor {
  const char* name;
  int colours;
  // Colours in clusters of near neighbours (a step or two apart in each
  // channel), where the wanted colours around them come close to ties.
  bool clustered;
  // Only colours of few levels per channel: many wanted colours lie
  // exactly between two.
  bool coarse;
};

void PrintTo(const RandomEditor& editor, std::ostream* out) { *out << editor.name; }

std::vector<Lab> LabsOf(const Editor& editor) {
  std::vector<Lab> labs;
  for (const EditorColour& colour : editor.colours) labs.push_back(LabOfRgb(colour.rgb));
  return labs;
}

Editor MakeEditor(const RandomEditor& kind, std::mt19937& random) {
  const auto channel = [&] { return static_cast<uint8_t>(random() & 0xFF); };
  const auto step = [&](uint8_t v) {
    return static_cast<uint8_t>(std::clamp(v + static_cast<int>(random() % 5) - 2, 0, 255));
  };
  Editor editor;
  std::set<uint32_t> seen;
  while (editor.colours.size() < static_cast<size_t>(kind.colours)) {
    Rgb rgb{channel(), channel(), channel()};
    if (kind.coarse)
      rgb = {static_cast<uint8_t>(rgb.r / 51 * 51), static_cast<uint8_t>(rgb.g / 85 * 85),
             static_cast<uint8_t>(rgb.b / 51 * 51)};
    if (kind.clustered && !editor.colours.empty() && random() % 3 != 0) {
      const Rgb base = editor.colours[random() % editor.colours.size()].rgb;
      rgb = {step(base.r), step(base.g), step(base.b)};
    }
    if (!seen.insert(uint32_t{rgb.r} << 16 | uint32_t{rgb.g} << 8 | rgb.b).second) continue;
    editor.colours.push_back({rgb, {}});
  }
  return editor;
}

class NearestColourTest : public ::testing::TestWithParam<RandomEditor> {};

TEST_P(NearestColourTest, IsTheFirstOfTheLeastDifferentByBruteForce) {
  std::mt19937 random(static_cast<uint32_t>(GetParam().colours) * 7 + GetParam().clustered);
  const auto channel = [&] { return static_cast<uint8_t>(random() & 0xFF); };
  const auto step = [&](uint8_t v) {
    return static_cast<uint8_t>(std::clamp(v + static_cast<int>(random() % 7) - 3, 0, 255));
  };
  for (int round = 0; round < 3; ++round) {
    const Editor editor = MakeEditor(GetParam(), random);
    const std::vector<Lab> labs = LabsOf(editor);
    EditorColours colours(editor);
    // About a million differences for each editor, whatever its size.
    const int wanted_colours = std::max(300, 400'000 / GetParam().colours);
    for (int n = 0; n < std::min(4000, wanted_colours); ++n) {
      Rgb wanted{channel(), channel(), channel()};
      if (n % 2 == 0) {  // beside one of the editor's colours, often between two
        const Rgb near = editor.colours[random() % editor.colours.size()].rgb;
        wanted = {step(near.r), step(near.g), step(near.b)};
      }
      const int32_t best = NearestByBruteForce(labs, wanted);
      ASSERT_EQ(colours.Nearest(wanted), best)
          << int{wanted.r} << "," << int{wanted.g} << "," << int{wanted.b};
      ASSERT_EQ(colours.Nearest(wanted), best);  // and again from what was kept
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Editors, NearestColourTest,
                         ::testing::Values(RandomEditor{"One", 1, false, false},
                                           RandomEditor{"Two", 2, false, false},
                                           RandomEditor{"Seventeen", 17, false, false},
                                           RandomEditor{"ThreeHundred", 300, false, false},
                                           RandomEditor{"ThreeHundredClustered", 300, true, false},
                                           RandomEditor{"Coarse", 60, false, true},
                                           RandomEditor{"Largest", 1024, false, false},
                                           RandomEditor{"LargestClustered", 1024, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EditorReductionTest, DitherMatchesErrorDiffusionOntoTheBruteForceNearest) {
  // The rule of ReduceToEditor written out with the brute-force nearest
  // colour: every choice the diffusion makes must be the same.
  std::mt19937 random(9);
  const Editor editor = MakeEditor({"", 200, true, false}, random);
  Image picture(61, 23);
  for (int32_t y = 0; y < picture.height(); ++y) {
    for (int32_t x = 0; x < picture.width(); ++x) {
      picture.set_pixel(x, y,
                        {static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 11),
                         static_cast<uint8_t>(random() & 0xFF)});
    }
  }
  auto grid = std::make_unique<ColorGrid>();
  Image preview;
  EditorColours colours(editor);
  ReduceToEditor(picture, colours, true, *grid, preview);
  const std::vector<Lab> labs = LabsOf(editor);
  const int32_t width = picture.width();
  std::vector<std::array<int32_t, 3>> here(static_cast<size_t>(width) + 2), below(here.size());
  for (int32_t y = 0; y < picture.height(); ++y) {
    const int32_t step = y % 2 == 0 ? 1 : -1;
    for (int32_t i = 0; i < width; ++i) {
      const int32_t x = step > 0 ? i : width - 1 - i;
      const Rgb c = picture.pixel(x, y);
      const auto at = static_cast<size_t>(x + 1);
      const std::array<int32_t, 3> channels = {c.r, c.g, c.b};
      std::array<int32_t, 3> wanted{};
      for (size_t k = 0; k < 3; ++k)
        wanted[k] = std::clamp(channels[k] + ((here[at][k] + 8) >> 4), 0, 255);
      const int32_t position = NearestByBruteForce(
          labs, {static_cast<uint8_t>(wanted[0]), static_cast<uint8_t>(wanted[1]),
                 static_cast<uint8_t>(wanted[2])});
      ASSERT_EQ(grid->at(x, y), position) << x << "," << y;
      const Rgb chosen = editor.colours[static_cast<size_t>(position - 1)].rgb;
      const std::array<int32_t, 3> values = {chosen.r, chosen.g, chosen.b};
      for (size_t k = 0; k < 3; ++k) {
        const int32_t error = wanted[k] - values[k];
        here[at + static_cast<size_t>(step)][k] += 7 * error;
        below[at - static_cast<size_t>(step)][k] += 3 * error;
        below[at][k] += 5 * error;
        below[at + static_cast<size_t>(step)][k] += error;
      }
    }
    std::swap(here, below);
    std::fill(below.begin(), below.end(), std::array<int32_t, 3>{});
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
