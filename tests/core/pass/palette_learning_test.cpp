// Learning the palette from synthetic screens: pop-ups and palettes always
// shown, of other sizes, places and colours, with gaps and borders, repeated
// colours, cut off by the screen's edge, slow to open, and nothing at all.
#include "core/pass/palette_learning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/pass/fixed_pass_windows.h"
#include "core/pass/pointer_actions.h"
#include "platform/fake/fake_editor.h"

namespace dotweaver {
namespace {

using platform::FakeEditor;
using platform::FakeEditorSetup;
using platform::FakePalette;
using platform::ScreenColour;

constexpr ScreenPoint kButton{900, 500};

// "#rrggbb at x,y" with x and y in editor pixels, for readable failures.
std::vector<std::string> Lines(const std::vector<EditorColour>& colours) {
  std::vector<std::string> lines;
  for (const EditorColour& c : colours) {
    char line[64];
    std::snprintf(line, sizeof line, "#%02x%02x%02x at %.3f,%.3f", c.rgb.r, c.rgb.g, c.rgb.b,
                  c.at.x_thousandths / 1000.0, c.at.y_thousandths / 1000.0);
    lines.emplace_back(line);
  }
  return lines;
}

// The default editor's colours in reading order: by rows from the top, each
// from the left. `keep` says which cells (by their offset) count.
std::vector<EditorColour> DefaultInReadingOrder(bool (*keep)(EditorOffset) = nullptr) {
  std::vector<EditorColour> colours = DefaultEditor().colours;
  std::erase_if(colours, [&](const EditorColour& c) { return keep && !keep(c.at); });
  std::sort(colours.begin(), colours.end(), [](const EditorColour& a, const EditorColour& b) {
    return std::pair(a.at.y_thousandths, a.at.x_thousandths) <
           std::pair(b.at.y_thousandths, b.at.x_thousandths);
  });
  return colours;
}

// The colours a fake palette of listed colours offers at scale 1: the first
// cell of each colour in reading order, at its centre from `anchor`.
std::vector<EditorColour> Offered(const FakeEditorSetup& setup, ScreenPoint anchor) {
  const FakePalette& palette = setup.palette;
  const int32_t pitch = palette.cell + palette.gap;
  std::vector<EditorColour> colours;
  for (size_t slot = 0; slot < palette.colours.size(); ++slot) {
    const ScreenColour c = palette.colours[slot];
    const Rgb rgb{c.r, c.g, c.b};
    if (std::any_of(colours.begin(), colours.end(), [&](auto& e) { return e.rgb == rgb; })) {
      continue;
    }
    const auto column = static_cast<int32_t>(slot % static_cast<size_t>(palette.columns));
    const auto row = static_cast<int32_t>(slot / static_cast<size_t>(palette.columns));
    const int32_t x = setup.colour_button.x + palette.first_cell.x + pitch * column - anchor.x;
    const int32_t y = setup.colour_button.y + palette.first_cell.y + pitch * row - anchor.y;
    colours.push_back({rgb, {1000 * x, 1000 * y}});
  }
  return colours;
}

// `count` colours, each channel apart from its neighbours' and from the
// fake's background.
std::vector<ScreenColour> Distinct(int32_t count) {
  std::vector<ScreenColour> colours;
  for (int32_t i = 0; i < count; ++i) {
    colours.push_back({static_cast<uint8_t>(20 + 37 * i % 200), static_cast<uint8_t>(10 + 7 * i),
                       static_cast<uint8_t>(250 - 5 * i)});
  }
  return colours;
}

struct LearnCase {
  std::string name;
  FakeEditorSetup setup;
  ScreenPoint anchor = kButton;
  int32_t scale = 1000;
  std::optional<PaletteKind> kind;  // nothing: no palette is found
  std::vector<EditorColour> want;   // exactly; empty: only `count` is known
  size_t count = 0;
};

void PrintTo(const LearnCase& c, std::ostream* os) { *os << c.name; }

FakeEditorSetup AtScale(int32_t scale) {
  FakeEditorSetup setup;
  setup.scale_thousandths = scale;
  return setup;
}

// Two rows of 13 swatches 20 pixels wide, 4 apart, always on the screen, the
// crosshair on the fifth of the second row.
LearnCase ShownWithGaps() {
  LearnCase c;
  c.name = "ShownSwatchesWithGaps";
  c.setup.palette = {true, 13, 2, 20, 4, std::nullopt, {-200, -100}, Distinct(26)};
  c.anchor = {kButton.x - 200 + 4 * 24, kButton.y - 100 + 24};
  c.kind = PaletteKind::kShown;
  c.want = Offered(c.setup, c.anchor);
  return c;
}

// Ten swatches in one row between one-pixel borders, the last three white.
LearnCase ShownWithBorders() {
  LearnCase c;
  c.name = "ShownSwatchesBetweenBordersOneColourRepeated";
  std::vector<ScreenColour> colours = Distinct(7);
  colours.insert(colours.end(), 3, ScreenColour{255, 255, 255});
  c.setup.palette = {true, 10, 1, 16, 1, ScreenColour{40, 40, 40}, {30, 40}, colours};
  c.anchor = {kButton.x + 30 + 17 * 2 + 3, kButton.y + 40 - 2};
  c.kind = PaletteKind::kShown;
  c.want = Offered(c.setup, c.anchor);
  return c;
}

// A pop-up of 8 x 4 touching cells of 24 pixels below and right of the button.
LearnCase PopUpElsewhere() {
  LearnCase c;
  c.name = "PopUpOfAnotherSizeAndPlace";
  c.setup.palette = {false, 8, 4, 24, 0, std::nullopt, {60, 40}, Distinct(32)};
  c.kind = PaletteKind::kPopUp;
  c.want = Offered(c.setup, kButton);
  return c;
}

// A pop-up of 6 x 3 cells between 2-pixel borders, framed by them, with the
// last cells empty.
LearnCase PopUpWithBorders() {
  LearnCase c;
  c.name = "PopUpBetweenBordersWithEmptyCells";
  c.setup.palette = {false, 6, 3, 16, 2, ScreenColour{50, 50, 50}, {-40, -90}, Distinct(15)};
  c.kind = PaletteKind::kPopUp;
  c.want = Offered(c.setup, kButton);
  return c;
}

// Touching cells where one colour fills neighbouring cells, including the
// first cells of a colour seen nowhere before, and others come back later.
LearnCase PopUpRepeats() {
  LearnCase c;
  c.name = "PopUpOfTouchingRepeatedColours";
  std::vector<ScreenColour> colours = Distinct(24);
  colours[1] = colours[2] = colours[3] = ScreenColour{255, 255, 255};  // a row of one colour
  colours[8] = colours[14] = ScreenColour{0, 0, 0};                    // one above the other
  colours[20] = colours[0];
  colours[23] = colours[9];
  c.setup.palette = {false, 6, 4, 14, 0, std::nullopt, {0, -80}, colours};
  c.kind = PaletteKind::kPopUp;
  c.want = Offered(c.setup, kButton);
  return c;
}

// The default pop-up with its button near the top right corner of the
// 1920 x 1080 screen: only the cells wholly on it count.
LearnCase PopUpCutOff() {
  LearnCase c;
  c.name = "DefaultPopUpPartlyOffTheScreen";
  c.setup.colour_button = {1800, 120};
  c.anchor = c.setup.colour_button;
  c.kind = PaletteKind::kPopUp;
  c.want = DefaultInReadingOrder([](EditorOffset at) {
    return 120 + at.y_thousandths / 1000 - 7 >= 0 && 1800 + at.x_thousandths / 1000 + 7 <= 1920;
  });
  return c;
}

// The crosshair's area still shows what the window system left there when
// the overlays are hidden, for longer than one look: the swatch under the
// anchor shows only once the editor has painted it again.
LearnCase ShownUnderStaleCrosshair() {
  LearnCase c = ShownWithGaps();
  c.name = "ShownSwatchesPaintedLateUnderTheCrosshair";
  c.setup.stale = ScreenRect{c.anchor.x - 15, c.anchor.y - 15, c.anchor.x + 16, c.anchor.y + 16};
  c.setup.stale_ms = kLearningSettledMs - kLearningWaitStepMs / 2;
  return c;
}

LearnCase SlowPopUp() {
  LearnCase c;
  c.name = "SlowPopUp";
  c.setup.palette_delay_reads = 5;
  c.setup.palette_delay_ms = 900;
  c.kind = PaletteKind::kPopUp;
  c.want = DefaultInReadingOrder();
  return c;
}

LearnCase Nothing(std::string name, FakeEditorSetup setup, ScreenPoint anchor) {
  LearnCase c;
  c.name = std::move(name);
  c.setup = std::move(setup);
  c.anchor = anchor;
  return c;
}

std::vector<LearnCase> Cases() {
  FakeEditorSetup lone;
  lone.palette = {true, 1, 1, 20, 0, std::nullopt, {-300, 0}, {ScreenColour{255, 0, 0}}};
  FakeEditorSetup one_colour;
  one_colour.palette = {
      true, 4, 1, 20, 2, std::nullopt, {-300, 0}, std::vector<ScreenColour>(4, {255, 0, 0})};
  return {
      {"DefaultPopUp", {}, kButton, 1000, PaletteKind::kPopUp, DefaultInReadingOrder()},
      {"DefaultPopUpAtScale2", AtScale(2000), kButton, 2000, PaletteKind::kPopUp,
       DefaultInReadingOrder()},
      {"DefaultPopUpAtScale125", AtScale(1250), kButton, 1250, PaletteKind::kPopUp, {}, 216},
      ShownWithGaps(),
      ShownWithBorders(),
      ShownUnderStaleCrosshair(),
      [] {
        LearnCase c = ShownWithGaps();
        c.name = "ShownSwatchesWithGapsAtScale15";
        c.setup.scale_thousandths = c.scale = 1500;
        c.anchor = {kButton.x + (-200 + 4 * 24) * 3 / 2, kButton.y + (-100 + 24) * 3 / 2};
        c.want.clear();
        c.count = 26;
        return c;
      }(),
      PopUpElsewhere(),
      PopUpWithBorders(),
      PopUpRepeats(),
      PopUpCutOff(),
      SlowPopUp(),
      Nothing("NothingUnderTheCrosshair", {}, {300, 150}),
      Nothing("LoneSwatchIsNoPalette", lone, {kButton.x - 300, kButton.y}),
      Nothing("SwatchesOfOneColourAreNoPalette", one_colour, {kButton.x - 300, kButton.y}),
      [] {
        LearnCase c = Nothing("PopUpTooSlow", {}, kButton);
        c.setup.palette_delay_ms = kLearningWaitMs + 500;
        return c;
      }(),
  };
}

// Device offset of an editor offset at scale k / 1000, rounded as a pass
// rounds it.
int32_t Device(int32_t thousandths, int32_t k) {
  const int64_t n = int64_t{thousandths} * k;
  return static_cast<int32_t>(n >= 0 ? (n + 500'000) / 1'000'000 : -((-n + 500'000) / 1'000'000));
}

class PaletteLearningTest : public ::testing::TestWithParam<LearnCase> {};

TEST_P(PaletteLearningTest, LearnsWhatTheScreenShows) {
  const LearnCase& c = GetParam();
  FakeEditor editor(c.setup);
  FixedPassWindows windows({100, 300}, {c.anchor.x - 15, c.anchor.y - 15});
  const Result<Editor> learned =
      LearnPalette(editor, editor, windows, c.anchor, *DisplayScale::FromThousandths(c.scale));
  EXPECT_EQ(windows.log(), std::vector<std::string>{"hide"});
  EXPECT_FALSE(editor.palette_shown() && !c.setup.palette.always_shown) << "left open";
  EXPECT_EQ(editor.canvas_presses(), 0);

  if (!c.kind) {
    ASSERT_FALSE(learned);
    EXPECT_EQ(learned.error().cause, ErrorCause::kPaletteNotFound);
    EXPECT_EQ(learned.error().message,
              "Палитра не найдена. Поставьте перекрестие на кнопку выбора цвета или на один из "
              "цветов палитры.");
    return;
  }
  ASSERT_TRUE(learned) << learned.error().message;
  EXPECT_EQ(learned->palette, *c.kind);
  EXPECT_EQ(learned->brush, 1);
  if (!c.want.empty()) {
    EXPECT_EQ(Lines(learned->colours), Lines(c.want));
  } else {
    EXPECT_EQ(learned->colours.size(), c.count);
  }
  if (*c.kind == PaletteKind::kShown) {
    EXPECT_EQ(editor.selected(), c.setup.first_colour) << "a shown palette needs no click";
  }

  // Every colour learned is taken where the editor says it is.
  for (const EditorColour& colour : learned->colours) {
    if (*c.kind == PaletteKind::kPopUp) {
      ASSERT_TRUE(ClickAt(editor, c.anchor.x, c.anchor.y));
    }
    for (int32_t wait = 0; wait < 10 && !editor.palette_shown(); ++wait) {
      (void)editor.ReadScreen({0, 0, 1, 1});
      editor.Pause(100);
    }
    ASSERT_TRUE(ClickAt(editor, c.anchor.x + Device(colour.at.x_thousandths, c.scale),
                        c.anchor.y + Device(colour.at.y_thousandths, c.scale)));
    EXPECT_EQ(editor.selected(), (ScreenColour{colour.rgb.r, colour.rgb.g, colour.rgb.b}))
        << Lines({colour})[0];
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, PaletteLearningTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

TEST(PaletteLearningTest, OverlaysThatStayDoStopTheLearningBeforeAnyClick) {
  FakeEditor editor(FakeEditorSetup{});
  FixedPassWindows windows({100, 300}, {kButton.x - 15, kButton.y - 15});
  const Error stuck{ErrorCause::kOverlaysNotHidden, "stuck"};
  windows.set_hide_result(stuck);
  const Result<Editor> learned = LearnPalette(editor, editor, windows, kButton, DisplayScale{});
  ASSERT_FALSE(learned);
  EXPECT_EQ(learned.error(), stuck);
  EXPECT_EQ(editor.reads(), 0);
  EXPECT_TRUE(editor.recorder().calls().empty());
}

TEST(PaletteLearningTest, TellsHowManyColoursAndWhichKind) {
  Editor editor = DefaultEditor();
  EXPECT_EQ(LearnedPaletteText(editor), "Найдено цветов: 216 (всплывающая палитра).");
  editor.palette = PaletteKind::kShown;
  editor.colours.resize(26);
  EXPECT_EQ(LearnedPaletteText(editor), "Найдено цветов: 26 (палитра всегда на экране).");
}

}  // namespace
}  // namespace dotweaver
