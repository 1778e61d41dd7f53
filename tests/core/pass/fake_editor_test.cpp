// The editor model the checked passes are tested against: if it drifted from
// what a pass assumes about the target, those tests would prove nothing.
#include "platform/fake/fake_editor.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/model/palette.h"
#include "core/pass/palette_check.h"
#include "core/pass/pointer_actions.h"

namespace dotweaver {
namespace {

using platform::FakeEditor;
using platform::FakeEditorSetup;
using platform::ScreenColour;
using platform::ScreenPoint;

constexpr ScreenPoint kButton{900, 500};

ScreenColour ReadAt(FakeEditor& editor, ScreenPoint p) {
  return editor.ReadScreen({p.x, p.y, p.x + 1, p.y + 1})->at(p).value();
}

TEST(FakeEditorTest, PaletteShowsEveryColourOnTheCellAPassClicks) {
  PaletteTables palette;
  BuildPalette(palette);
  FakeEditor editor(FakeEditorSetup{});
  ASSERT_TRUE(ClickAt(editor, kButton.x, kButton.y));
  for (int32_t i = 1; i <= kPaletteSize; ++i) {
    const ScreenPoint centre = PaletteCellAt(DisplayScale{}, kButton, palette.cell(i));
    // The whole 14-pixel cell around the point shows the colour itself.
    for (ScreenPoint p : {centre, ScreenPoint{centre.x - 7, centre.y - 7},
                          ScreenPoint{centre.x + 6, centre.y + 6}}) {
      const ScreenColour shown = ReadAt(editor, p);
      EXPECT_EQ(ReducedIndex(shown), i) << p.x << "," << p.y;
      uint8_t r = shown.r, g = shown.g, b = shown.b;
      QuantizeChannel(r);
      QuantizeChannel(g);
      QuantizeChannel(b);
      LevelToChannel(r);
      LevelToChannel(g);
      LevelToChannel(b);
      EXPECT_EQ(shown, (ScreenColour{r, g, b})) << "not a web-safe colour at index " << i;
    }
  }
  // Clicking a cell selects its colour and closes the palette.
  const ScreenPoint cell = PaletteCellAt(DisplayScale{}, kButton, palette.cell(141));
  ASSERT_TRUE(ClickAt(editor, cell.x, cell.y));
  EXPECT_FALSE(editor.palette_shown());
  EXPECT_EQ(ReducedIndex(editor.selected()), 141);
}

TEST(FakeEditorTest, SlowPaletteShowsOnceBothItsReadsAndItsTimeHavePassed) {
  FakeEditorSetup setup;
  setup.palette_delay_reads = 2;
  setup.palette_delay_ms = 30;
  FakeEditor editor(setup);
  const ScreenPoint first_cell{kButton.x, kButton.y - 196};
  ASSERT_TRUE(ClickAt(editor, kButton.x, kButton.y, {}, 10));
  EXPECT_EQ(ReadAt(editor, first_cell), setup.background);
  EXPECT_EQ(ReadAt(editor, first_cell), setup.background);
  EXPECT_EQ(ReadAt(editor, first_cell), setup.background);  // two reads, but 10 ms
  editor.Pause(20);
  EXPECT_EQ(ReadAt(editor, first_cell), (ScreenColour{0, 0, 0}));
  // A click before the palette shows lands on what lies under it.
  FakeEditor unread(setup);
  ASSERT_TRUE(ClickAt(unread, kButton.x, kButton.y));
  ASSERT_TRUE(ClickAt(unread, 150, 350));
  EXPECT_FALSE(unread.palette_shown());
  EXPECT_EQ(unread.canvas_presses(), 1);
}

TEST(FakeEditorTest, DragsPaintTheirLineOnTheCanvasAndLostOnesNothing) {
  FakeEditorSetup setup;
  setup.first_colour = {255, 0, 0};
  FakeEditor editor(setup);
  ASSERT_TRUE(DragVertical(editor, 150, 340, 344));
  for (int32_t y = 339; y <= 345; ++y) {
    const bool painted = y >= 340 && y <= 344;
    EXPECT_EQ(*editor.canvas_at({150, y}), painted ? setup.first_colour : setup.canvas_colour) << y;
  }
  EXPECT_FALSE(editor.canvas_at({99, 340}).has_value());

  setup.dropped_share = 1;
  FakeEditor lossy(setup);
  ASSERT_TRUE(DragVertical(lossy, 150, 340, 344));
  EXPECT_EQ(*lossy.canvas_at({150, 342}), setup.canvas_colour);
  EXPECT_EQ(lossy.dropped_presses(), 1);
  EXPECT_EQ(lossy.canvas_presses(), 0);
}

// At 1.25 with the page from device pixel 200, a black click at device pixel
// 201 paints CSS pixel 0, device pixels 200..201 by their left edges: its
// row as each way of showing the canvas shows it.
TEST(FakeEditorTest, ScaledCanvasShowsAPaintedCssPixelAsTheBrowserDraws) {
  using CanvasShown = FakeEditorSetup::CanvasShown;
  struct Case {
    CanvasShown shown;
    std::vector<uint8_t> row;  // device pixels 199..202, one channel
  };
  for (const Case& c : {Case{CanvasShown::kByLeftEdge, {255, 0, 0, 255}},
                        // Of 199 + 1/2 .. 202 + 1/2 only 200 + 1/2 lies in CSS
                        // pixel 0 (200..201.25).
                        Case{CanvasShown::kByCentre, {255, 0, 255, 255}},
                        // Device pixel 201 is a quarter CSS pixel 0.
                        Case{CanvasShown::kSmoothed, {255, 0, 191, 255}}}) {
    FakeEditorSetup setup;
    setup.scale_thousandths = 1250;
    setup.page_origin = {200, 200};
    setup.canvas_shown = c.shown;
    FakeEditor editor(setup);
    ASSERT_TRUE(DragVertical(editor, 201, 400, 400));
    for (int32_t x = 199; x <= 202; ++x) {
      EXPECT_EQ(ReadAt(editor, {x, 400}).r, c.row[static_cast<size_t>(x - 199)])
          << static_cast<int>(c.shown) << " at " << x;
    }
  }
}

TEST(FakeEditorTest, PaletteAlwaysShownTakesClicksOnItsCellsAndLetsTheOthersThrough) {
  FakeEditorSetup setup;
  setup.palette = {
      true, 3, 1, 10, 2, ScreenColour{40, 40, 40}, {0, 0}, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}};
  FakeEditor editor(setup);
  EXPECT_EQ(ReadAt(editor, {kButton.x + 12, kButton.y}), (ScreenColour{0, 255, 0}));
  EXPECT_EQ(ReadAt(editor, {kButton.x + 6, kButton.y}), (ScreenColour{40, 40, 40}));  // border
  ASSERT_TRUE(ClickAt(editor, kButton.x + 24, kButton.y + 4));
  EXPECT_EQ(editor.selected(), (ScreenColour{0, 0, 255}));
  ASSERT_TRUE(ClickAt(editor, kButton.x + 6, kButton.y));  // a border selects nothing
  EXPECT_EQ(editor.selected(), (ScreenColour{0, 0, 255}));
  EXPECT_TRUE(editor.palette_shown());
  ASSERT_TRUE(ClickAt(editor, 150, 350));
  EXPECT_EQ(*editor.canvas_at({150, 350}), (ScreenColour{0, 0, 255}));
}

TEST(FakeEditorTest, ReadsShowTheCoveringWindowAndNothingBeyondTheScreen) {
  FakeEditorSetup setup;
  setup.covered = platform::ScreenRect{140, 330, 160, 350};
  setup.shown_shift = 3;
  FakeEditor editor(setup);
  const auto image = editor.ReadScreen({-2, 340, 200, 341});
  ASSERT_TRUE(image);
  EXPECT_FALSE(image->at({-1, 340}).has_value());
  EXPECT_EQ(image->at({0, 340}), (ScreenColour{195, 195, 195}));
  EXPECT_EQ(image->at({150, 340}), (ScreenColour{67, 67, 67}));
  EXPECT_EQ(image->at({170, 340}), (ScreenColour{255, 255, 255}));
  // A click on the covering window reaches it, not the canvas.
  ASSERT_TRUE(ClickAt(editor, 150, 340));
  EXPECT_EQ(editor.canvas_presses(), 0);
  EXPECT_EQ(*editor.canvas_at({150, 340}), setup.canvas_colour);
}

}  // namespace
}  // namespace dotweaver
