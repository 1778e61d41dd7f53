#include "platform/fake/fake_editor.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace dotweaver::platform {

namespace {

constexpr int32_t kColumns = 18;    // of the web-safe layout
constexpr int32_t kButtonHalf = 7;  // the button spans centre - 7 to centre + 7

bool Inside(const ScreenRect& r, ScreenPoint p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The palette index of a web-safe colour.
int32_t IndexOf(ScreenColour c) { return (c.r / 51) * 36 + (c.g / 51) * 6 + c.b / 51 + 1; }

int64_t FloorDiv(int64_t n, int64_t d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }

uint8_t Shifted(uint8_t channel, int32_t shift) {
  return static_cast<uint8_t>(std::clamp<int32_t>(channel + shift, 0, 255));
}

}  // namespace

FakeEditor::FakeEditor(const FakeEditorSetup& setup)
    : setup_(setup),
      random_(setup.seed),
      canvas_(static_cast<size_t>(std::max(0, setup.canvas.right - setup.canvas.left)) *
                  static_cast<size_t>(std::max(0, setup.canvas.bottom - setup.canvas.top)),
              setup.canvas_colour),
      selected_(setup.first_colour) {}

ScreenColour FakeEditor::CellColour(int32_t column, int32_t row) {
  // The upper six rows hold indices 1..108 six to a column, top to bottom;
  // the lower six rows the rest the same way.
  const int32_t k = column + (row > 6 ? kColumns : 0);
  const int32_t l = row > 6 ? row - 6 : row;
  const int32_t index = (k - 1) * 6 + l;
  auto channel = [](int32_t level) { return static_cast<uint8_t>((level - 1) * 51); };
  return {channel((index - 1) / 36 + 1), channel((index - 1) / 6 % 6 + 1),
          channel((index - 1) % 6 + 1)};
}

bool FakeEditor::palette_shown() const {
  if (setup_.palette.always_shown) return true;
  return palette_open_ && reads_ - reads_at_open_ >= setup_.palette_delay_reads &&
         recorder_.now_ms() - opened_at_ms_ >= setup_.palette_delay_ms;
}

namespace {

// Where a point lies on one axis of a palette: `from_first` is its distance
// from the first cell's leading edge, in thousandths of a device pixel, and
// `k` the scale in thousandths.
struct AxisPlace {
  bool on_palette = false;      // on a cell, or on the gaps around and between them
  std::optional<int32_t> cell;  // the 0-based cell
};

AxisPlace PlaceOnAxis(int64_t from_first, int32_t cells, const FakePalette& palette, int64_t k) {
  const int64_t pitch = int64_t{palette.cell + palette.gap} * k;
  if (from_first < -int64_t{palette.gap} * k || from_first >= cells * pitch) return {};
  if (from_first < 0) return {true, std::nullopt};
  const int64_t cell = from_first / pitch;
  if (from_first - cell * pitch >= int64_t{palette.cell} * k) return {true, std::nullopt};
  return {true, static_cast<int32_t>(cell)};
}

}  // namespace

std::optional<FakeEditor::PaletteSpot> FakeEditor::PaletteAt(ScreenPoint p) const {
  const FakePalette& palette = setup_.palette;
  const int64_t k = setup_.scale_thousandths;
  const int64_t half = palette.cell / 2;
  const AxisPlace x = PlaceOnAxis(
      (int64_t{p.x} - setup_.colour_button.x) * 1000 - (palette.first_cell.x - half) * k,
      palette.columns, palette, k);
  if (!x.on_palette) return std::nullopt;
  const AxisPlace y = PlaceOnAxis(
      (int64_t{p.y} - setup_.colour_button.y) * 1000 - (palette.first_cell.y - half) * k,
      palette.rows, palette, k);
  if (!y.on_palette) return std::nullopt;
  if (x.cell && y.cell) {
    if (palette.colours.empty()) return PaletteSpot{CellColour(*x.cell + 1, *y.cell + 1), true};
    const size_t slot = static_cast<size_t>(*y.cell) * static_cast<size_t>(palette.columns) +
                        static_cast<size_t>(*x.cell);
    if (slot < palette.colours.size()) return PaletteSpot{palette.colours[slot], true};
  }
  if (!palette.gap_colour) return std::nullopt;
  return PaletteSpot{*palette.gap_colour, false};
}

bool FakeEditor::OnCanvas(ScreenPoint p) const { return Inside(setup_.canvas, p); }

bool FakeEditor::OnButton(ScreenPoint p) const {
  if (setup_.palette.always_shown) return false;
  const int64_t half = int64_t{kButtonHalf} * setup_.scale_thousandths;
  return std::abs(int64_t{p.x} - setup_.colour_button.x) * 1000 <= half &&
         std::abs(int64_t{p.y} - setup_.colour_button.y) * 1000 <= half;
}

bool FakeEditor::Covered(ScreenPoint p) const {
  return setup_.covered && Inside(*setup_.covered, p);
}

size_t FakeEditor::CanvasSlot(ScreenPoint p) const {
  const auto width = static_cast<size_t>(setup_.canvas.right - setup_.canvas.left);
  return static_cast<size_t>(p.y - setup_.canvas.top) * width +
         static_cast<size_t>(p.x - setup_.canvas.left);
}

std::optional<ScreenColour> FakeEditor::canvas_at(ScreenPoint p) const {
  if (!OnCanvas(p)) return std::nullopt;
  return canvas_[CanvasSlot(p)];
}

ScreenColour FakeEditor::Shown(ScreenPoint p) const {
  ScreenColour colour = setup_.background;
  if (Covered(p)) {
    colour = setup_.cover_colour;
  } else if (setup_.stale && recorder_.now_ms() < setup_.stale_ms && Inside(*setup_.stale, p)) {
    colour = setup_.stale_colour;
  } else if (const auto spot = palette_shown() ? PaletteAt(p) : std::nullopt) {
    colour = spot->colour;
  } else if (const auto painted = canvas_at(p)) {
    colour = ShownCanvas(p, *painted);
  } else if (OnButton(p)) {
    colour = selected_;  // the button shows the colour in use
  }
  return {Shifted(colour.r, setup_.shown_shift), Shifted(colour.g, setup_.shown_shift),
          Shifted(colour.b, setup_.shown_shift)};
}

Result<ScreenImage> FakeEditor::ReadScreen(const ScreenRect& rect) {
  const ScreenSize screen = recorder_.primary_screen_size();
  ScreenImage image(rect, Intersect(rect, {0, 0, screen.width, screen.height}));
  const ScreenRect& part = image.readable();
  for (int32_t y = part.top; y < part.bottom; ++y) {
    for (int32_t x = part.left; x < part.right; ++x) image.set({x, y}, Shown({x, y}));
  }
  ++reads_;
  return image;
}

ScreenPoint FakeEditor::Pointer() const {
  const PointerPosition p = recorder_.pointer();
  return {p.x, p.y};
}

int64_t FakeEditor::Css(int32_t device, int32_t page) const {
  return FloorDiv((int64_t{device} - page) * 1000, setup_.scale_thousandths);
}

int64_t FakeEditor::FirstDevice(int64_t css, int32_t page) const {
  return page - FloorDiv(-css * setup_.scale_thousandths, 1000);
}

ScreenColour FakeEditor::ShownCanvas(ScreenPoint p, ScreenColour painted) const {
  using CanvasShown = FakeEditorSetup::CanvasShown;
  if (setup_.canvas_shown == CanvasShown::kByLeftEdge) return painted;
  if (setup_.canvas_shown == CanvasShown::kByCentre) {
    // The first device pixel of the CSS pixel holding X + 1/2, ties to the
    // lower one: ceil((X + 1/2 - page) / s) - 1.
    const auto shown_from = [&](int32_t device, int32_t page) {
      const int64_t css = -FloorDiv(-((int64_t{device} - page) * 2000 + 1000),
                                    2 * int64_t{setup_.scale_thousandths}) -
                          1;
      return static_cast<int32_t>(FirstDevice(css, page));
    };
    return canvas_at({shown_from(p.x, setup_.page_origin.x), shown_from(p.y, setup_.page_origin.y)})
        .value_or(painted);
  }
  // Smoothed: the CSS pixels device pixel X covers on an axis (one, or two
  // around a boundary inside it), each with the thousandths of X it covers.
  struct Cover {
    int64_t css;
    int64_t share;
  };
  const auto covers = [&](int32_t device, int32_t page) {
    const int64_t first = Css(device, page);
    const int64_t next = Css(device + 1, page);
    const int64_t before = (int64_t{page} - device) * 1000 + next * setup_.scale_thousandths;
    if (next == first || before >= 1000) return std::vector<Cover>{{first, 1000}};
    return std::vector<Cover>{{first, before}, {next, 1000 - before}};
  };
  const ScreenPoint page = setup_.page_origin;
  int64_t r = 0, g = 0, b = 0;
  for (const Cover& x : covers(p.x, page.x)) {
    for (const Cover& y : covers(p.y, page.y)) {
      const ScreenColour c = canvas_at({static_cast<int32_t>(FirstDevice(x.css, page.x)),
                                        static_cast<int32_t>(FirstDevice(y.css, page.y))})
                                 .value_or(painted);
      const int64_t share = x.share * y.share;
      r += c.r * share;
      g += c.g * share;
      b += c.b * share;
    }
  }
  return {static_cast<uint8_t>(r / 1000000), static_cast<uint8_t>(g / 1000000),
          static_cast<uint8_t>(b / 1000000)};
}

void FakeEditor::PaintCss(int64_t x, int64_t y) {
  const ScreenPoint page = setup_.page_origin;
  for (int64_t dy = FirstDevice(y, page.y); dy < FirstDevice(y + 1, page.y); ++dy) {
    for (int64_t dx = FirstDevice(x, page.x); dx < FirstDevice(x + 1, page.x); ++dx) {
      const ScreenPoint p{static_cast<int32_t>(dx), static_cast<int32_t>(dy)};
      if (OnCanvas(p)) canvas_[CanvasSlot(p)] = selected_;
    }
  }
}

void FakeEditor::Paint(ScreenPoint from_device, ScreenPoint to_device) {
  // Every CSS pixel of the straight line between the CSS pixels of the two
  // points.
  const ScreenPoint page = setup_.page_origin;
  const int64_t from_x = Css(from_device.x, page.x), from_y = Css(from_device.y, page.y);
  const int64_t to_x = Css(to_device.x, page.x), to_y = Css(to_device.y, page.y);
  const int64_t dx = std::abs(to_x - from_x);
  const int64_t dy = -std::abs(to_y - from_y);
  const int64_t sx = from_x < to_x ? 1 : -1;
  const int64_t sy = from_y < to_y ? 1 : -1;
  int64_t x = from_x, y = from_y, error = dx + dy;
  for (;;) {
    PaintCss(x, y);
    if (x == to_x && y == to_y) return;
    const int64_t twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
}

Result<> FakeEditor::ConfinePointer(const ScreenRect& rect) {
  const ScreenPoint before = Pointer();
  Result<> moved = recorder_.ConfinePointer(rect);
  if (moved && press_ == Press::Canvas && recorder_.button_down()) Paint(before, Pointer());
  return moved;
}

Result<> FakeEditor::LeftButtonDown() {
  Result<> pressed = recorder_.LeftButtonDown();
  if (!pressed) return pressed;
  if (setup_.dropped_share > 0 &&
      static_cast<double>(random_()) < setup_.dropped_share * 4294967296.0) {
    press_ = Press::Dropped;
    ++dropped_presses_;
    return pressed;
  }
  const ScreenPoint p = Pointer();
  press_ = Press::Other;
  if (Covered(p)) return pressed;
  const std::optional<PaletteSpot> spot = palette_shown() ? PaletteAt(p) : std::nullopt;
  const bool on_cell = spot && spot->cell;
  const bool taken = on_cell && IndexOf(spot->colour) != setup_.colour_never_taken;
  if (setup_.palette.always_shown) {
    if (taken) selected_ = spot->colour;
    if (on_cell) return pressed;
  } else if (palette_shown()) {
    // The button keeps a pop-up palette open; a cell selects its colour; both
    // it and a press anywhere else close it.
    if (OnButton(p)) return pressed;
    palette_open_ = false;
    if (taken) selected_ = spot->colour;
    return pressed;
  }
  if (OnButton(p)) {
    palette_open_ = true;
    opened_at_ms_ = recorder_.now_ms();
    reads_at_open_ = reads_;
  } else if (OnCanvas(p)) {
    press_ = Press::Canvas;
    ++canvas_presses_;
    Paint(p, p);
  }
  return pressed;
}

Result<> FakeEditor::LeftButtonUp() {
  Result<> released = recorder_.LeftButtonUp();
  if (released) press_ = Press::None;
  return released;
}

}  // namespace dotweaver::platform
