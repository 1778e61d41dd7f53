#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "platform/fake/recording_input.h"
#include "platform/input_backend.h"
#include "platform/screen_reader.h"

namespace dotweaver::platform {

// The editor's colours: a grid of cells in editor pixels (CSS pixels), drawn
// around the colour button. The defaults are the target's pop-up palette: 18
// columns by 12 rows of touching 14-pixel cells, cell (1, 1) centred 196
// pixels above the button, the 216 web-safe colours in the order of the
// palette's cells.
struct FakePalette {
  // Always on the screen, with no colour button: a click on a cell selects
  // its colour and the palette stays; a click elsewhere goes on to the canvas.
  bool always_shown = false;
  int32_t columns = 18;
  int32_t rows = 12;
  int32_t cell = 14;
  // Pixels between neighbouring cells and around the grid. With
  // `gap_colour` the gaps are borders of that colour (empty cells show it
  // too); without it what lies under the palette shows through them.
  int32_t gap = 0;
  std::optional<ScreenColour> gap_colour;
  // The centre of cell (1, 1) from the button's centre (from the anchor point
  // the tests choose, for a palette always shown). Cell (c, r) spans
  // first_cell - cell / 2 + (cell + gap) (c - 1, r - 1) onwards, cell pixels
  // each way.
  ScreenPoint first_cell{0, -196};
  // The cells' colours in reading order (rows top to bottom, each left to
  // right); cells past the end are empty. None: the web-safe colours of the
  // default 18 x 12 layout (FakeEditor::CellColour).
  std::vector<ScreenColour> colours;
};

// The drawing editor a pass draws into, as the tests need it.
struct FakeEditorSetup {
  // Where clicks and drags paint the selected colour, and its colour before.
  ScreenRect canvas{100, 300, 700, 700};
  ScreenColour canvas_colour{255, 255, 255};
  // The centre of the 15 by 15 colour button. A click on it opens the pop-up
  // palette (see FakePalette; by default cell (c, r) is centred on
  // (x + 14 (c - 1), y - 196 + 14 (r - 1))).
  ScreenPoint colour_button{900, 500};
  FakePalette palette;
  // Everything else on the screen.
  ScreenColour background{192, 192, 192};
  // The colour selected before any selection.
  ScreenColour first_colour{0, 0, 0};
  // The palette shows only once this many screen reads and this much virtual
  // time have passed since the click that opened it.
  int32_t palette_delay_reads = 0;
  int32_t palette_delay_ms = 0;
  // The share of pointer actions (press to release) the editor loses: a lost
  // action does nothing at all. Drawn from a generator seeded with `seed`.
  double dropped_share = 0;
  uint32_t seed = 1;
  // A palette index whose cell selects nothing when clicked.
  std::optional<int32_t> colour_never_taken;
  // Another window in front of everything: reads show `cover_colour` there,
  // and clicks there reach the other window, not the editor.
  std::optional<ScreenRect> covered;
  ScreenColour cover_colour{64, 64, 64};
  // What a window hidden just before leaves on the screen until the program
  // under it paints there again: reads show `stale_colour` within `stale`
  // until the virtual clock reaches `stale_ms`. Clicks reach the editor.
  std::optional<ScreenRect> stale;
  ScreenColour stale_colour{245, 243, 243};
  int32_t stale_ms = 0;
  // Added to every channel the screen shows (clamped to 0..255), as colour
  // management might.
  int32_t shown_shift = 0;
  // The page drawn at a display scale, as a browser draws it: device pixels
  // per CSS pixel in thousandths, and the device pixel where CSS pixel 0 of
  // the page begins on each axis. Device pixel X shows CSS pixel
  // floor((X - page_origin.x) / scale) (by its left edge), and so on down.
  // The canvas paints whole CSS pixels; the palette's cells and the button
  // are 14 and 15 CSS pixels wide, around the same centres.
  int32_t scale_thousandths = 1000;
  ScreenPoint page_origin{0, 0};
  // How the screen shows the canvas at a fractional scale (the pointer maps
  // as above whatever it shows). kByLeftEdge: as above. kSmoothed: scaled
  // with smoothing, as a browser draws a canvas by default: a device pixel in
  // which a CSS pixel boundary lies shows what lies on either side, mixed by
  // how much of it each covers. kByCentre: pixelated, as a browser draws a
  // canvas with `image-rendering: pixelated`: device pixel X shows the CSS
  // pixel holding X + 1/2, ties to the lower one.
  enum class CanvasShown : uint8_t { kByLeftEdge, kSmoothed, kByCentre };
  CanvasShown canvas_shown = CanvasShown::kByLeftEdge;
};

// An editor on a fake desktop: an input backend that records every call as a
// RecordingInput does (see recorder()) and a screen reader showing the
// editor. Once a pop-up palette shows, a click on the button keeps it open and
// any other click closes it: a click on a cell selects its colour, a click
// elsewhere does nothing more. A palette always shown takes clicks on its
// cells and lets the others through. A click before the palette shows lands on what
// is under it. A drag paints the straight line
// its pointer travels with the button down, clipped to the canvas, if it was
// pressed on the canvas.
class FakeEditor final : public InputBackend, public ScreenReader {
 public:
  explicit FakeEditor(const FakeEditorSetup& setup);

  Result<> ConfinePointer(const ScreenRect& rect) override;
  Result<> LeftButtonDown() override;
  Result<> LeftButtonUp() override;
  ScreenSize PrimaryScreenSize() override { return recorder_.PrimaryScreenSize(); }
  ScreenPoint PrimaryScreenOrigin() override { return recorder_.PrimaryScreenOrigin(); }
  void Pause(int32_t milliseconds) override { recorder_.Pause(milliseconds); }
  bool IsKeyHeld(Key key) override { return recorder_.IsKeyHeld(key); }

  // The screen is the recorder's primary screen; beyond it nothing is read.
  Result<ScreenImage> ReadScreen(const ScreenRect& rect) override;

  // The calls, the key script, the clock and the screen size.
  RecordingInput& recorder() { return recorder_; }
  const RecordingInput& recorder() const { return recorder_; }

  // The canvas colour at a screen point of the canvas (nothing elsewhere),
  // whatever covers it.
  std::optional<ScreenColour> canvas_at(ScreenPoint p) const;
  ScreenColour selected() const { return selected_; }
  bool palette_shown() const;
  int64_t reads() const { return reads_; }
  // Presses that reached the canvas, and presses the editor lost.
  int64_t canvas_presses() const { return canvas_presses_; }
  int64_t dropped_presses() const { return dropped_presses_; }

  // The colour of palette cell (column, row), both 1-based.
  static ScreenColour CellColour(int32_t column, int32_t row);

 private:
  enum class Press { None, Dropped, Canvas, Other };

  // What the palette shows at `p` when shown: a cell's colour, or the gap
  // colour; nothing where it is not, or lets what lies under it show.
  struct PaletteSpot {
    ScreenColour colour;
    bool cell = false;
  };
  std::optional<PaletteSpot> PaletteAt(ScreenPoint p) const;
  ScreenColour Shown(ScreenPoint p) const;
  bool OnCanvas(ScreenPoint p) const;
  size_t CanvasSlot(ScreenPoint p) const;  // of a point on the canvas
  bool OnButton(ScreenPoint p) const;
  bool Covered(ScreenPoint p) const;
  void Paint(ScreenPoint from, ScreenPoint to);
  // The CSS pixel holding a device coordinate, and the first device
  // coordinate of a CSS pixel, on the axis whose page origin is `page`.
  int64_t Css(int32_t device, int32_t page) const;
  int64_t FirstDevice(int64_t css, int32_t page) const;
  // What the screen shows of the canvas at `p` (painted there), as the
  // setup's CanvasShown says.
  ScreenColour ShownCanvas(ScreenPoint p, ScreenColour painted) const;
  void PaintCss(int64_t x, int64_t y);
  ScreenPoint Pointer() const;

  FakeEditorSetup setup_;
  RecordingInput recorder_;
  std::mt19937 random_;
  std::vector<ScreenColour> canvas_;
  ScreenColour selected_;
  bool palette_open_ = false;  // opened; shown once its delay has passed
  int64_t opened_at_ms_ = 0;
  int64_t reads_at_open_ = 0;
  int64_t reads_ = 0;
  Press press_ = Press::None;
  int64_t canvas_presses_ = 0;
  int64_t dropped_presses_ = 0;
};

}  // namespace dotweaver::platform
