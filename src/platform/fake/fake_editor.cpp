#include "platform/fake/fake_editor.h"

#include <algorithm>
#include <cstdlib>

namespace dotweaver::platform {

namespace {

constexpr int32_t kCell = 14;
constexpr int32_t kColumns = 18;
constexpr int32_t kRows = 12;
constexpr int32_t kButtonHalf = 7;  // the button spans centre - 7 to centre + 7

bool Inside(const ScreenRect& r, ScreenPoint p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The palette index of a web-safe colour.
int32_t IndexOf(ScreenColour c) { return (c.r / 51) * 36 + (c.g / 51) * 6 + c.b / 51 + 1; }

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
  return palette_open_ && reads_ - reads_at_open_ >= setup_.palette_delay_reads &&
         recorder_.now_ms() - opened_at_ms_ >= setup_.palette_delay_ms;
}

std::optional<ScreenColour> FakeEditor::PaletteAt(ScreenPoint p) const {
  const int64_t left = int64_t{setup_.colour_button.x} - kCell / 2;
  const int64_t top = int64_t{setup_.colour_button.y} - 196 - kCell / 2;
  const int64_t dx = p.x - left;
  const int64_t dy = p.y - top;
  if (dx < 0 || dy < 0 || dx >= kColumns * kCell || dy >= kRows * kCell) return std::nullopt;
  return CellColour(static_cast<int32_t>(dx / kCell) + 1, static_cast<int32_t>(dy / kCell) + 1);
}

bool FakeEditor::OnCanvas(ScreenPoint p) const { return Inside(setup_.canvas, p); }

bool FakeEditor::OnButton(ScreenPoint p) const {
  return std::abs(int64_t{p.x} - setup_.colour_button.x) <= kButtonHalf &&
         std::abs(int64_t{p.y} - setup_.colour_button.y) <= kButtonHalf;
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
  } else if (const auto cell = palette_shown() ? PaletteAt(p) : std::nullopt) {
    colour = *cell;
  } else if (const auto painted = canvas_at(p)) {
    colour = *painted;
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

void FakeEditor::Paint(ScreenPoint from, ScreenPoint to) {
  // Every pixel of the straight line between the two points.
  const int64_t dx = std::abs(int64_t{to.x} - from.x);
  const int64_t dy = -std::abs(int64_t{to.y} - from.y);
  const int64_t sx = from.x < to.x ? 1 : -1;
  const int64_t sy = from.y < to.y ? 1 : -1;
  int64_t x = from.x, y = from.y, error = dx + dy;
  for (;;) {
    const ScreenPoint p{static_cast<int32_t>(x), static_cast<int32_t>(y)};
    if (OnCanvas(p)) canvas_[CanvasSlot(p)] = selected_;
    if (x == to.x && y == to.y) return;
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
  if (palette_shown()) {
    // The button keeps a shown palette open; a cell selects its colour; both
    // it and a press anywhere else close it.
    if (OnButton(p)) return pressed;
    palette_open_ = false;
    const std::optional<ScreenColour> cell = PaletteAt(p);
    if (cell && IndexOf(*cell) != setup_.colour_never_taken) selected_ = *cell;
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
