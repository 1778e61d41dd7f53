#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/pass/screen_geometry.h"
#include "platform/input_backend.h"

// The editor's pixel grid on the screen at a display scale s: an editor pixel
// is s device pixels wide, and a device pixel belongs to the editor pixel in
// which its left (top) edge lies, as a browser maps device pixel X to CSS
// pixel floor((X - page origin) / s). Coordinates here are device pixels
// relative to the picture window's top-left device pixel, one axis at a time.
namespace dotweaver {

// How far apart in device pixels the grids of two page positions that look
// alike lie: p for s = p / q in lowest terms (1.25: 5, 1.5: 3, 2: 2).
int32_t GridPeriod(DisplayScale scale);

// One axis of the grid: editor pixel boundaries at `phase` + m s for every
// whole m, `phase` being one boundary.
class EditorAxis {
 public:
  EditorAxis(DisplayScale scale, int64_t phase) : scale_(scale), phase_(phase) {}

  // The editor pixel that device pixel `device` belongs to.
  int64_t Index(int64_t device) const;
  // The first device pixel of editor pixel `index`, and its middle one (the
  // first of the two middle ones).
  int64_t First(int64_t index) const;
  int64_t Middle(int64_t index) const;

 private:
  DisplayScale scale_;
  int64_t phase_;
};

// The phases of one axis that what has been seen on the screen leaves
// possible, each in [0, GridPeriod).
class AxisPhases {
 public:
  explicit AxisPhases(DisplayScale scale);
  // Keeps the phases under which device pixels first..last are exactly the
  // editor pixels from the one holding device pixel `from` to the one
  // holding `to` (from <= to).
  void KeepRun(int64_t first, int64_t last, int64_t from, int64_t to);
  // The same for a brush of `brush` editor pixels, which paints a run of
  // whole editor pixels around those of `from` to `to`, `brush` - 1 more of
  // them, placed as the editor places its brush (brush 1: KeepRun above).
  void KeepBrushRun(int64_t first, int64_t last, int64_t from, int64_t to, int32_t brush);
  // The phase once only one is left.
  std::optional<int64_t> learned() const;
  bool none_left() const { return phases_.empty(); }

 private:
  DisplayScale scale_;
  std::vector<int64_t> phases_;
};

// Where a pass clicks each picture pixel: by the rule without the screen
// until an axis's grid is learned, then at the middle device pixel of the
// pixel's own editor pixel on that axis. Pixel i's own editor pixel is the
// one holding pixel 0's point by the rule without the screen, plus i, so the
// picture's pixels take neighbouring editor pixels wherever the window lies.
// With a brush of b editor pixels each picture pixel is a b x b square of
// them: its point is the centre of the square (ScaledSquareCentre), its own
// editor pixel the square's centre one, pixel 0's plus b i.
class PicturePlacement {
 public:
  PicturePlacement(platform::ScreenPoint origin, DisplayScale scale, int32_t brush = 1)
      : origin_(origin), scale_(scale), brush_(brush) {}

  platform::ScreenPoint At(int32_t x, int32_t y) const;
  // Learns an axis's phase, relative to the origin.
  void LearnX(int64_t phase) { x_ = phase; }
  void LearnY(int64_t phase) { y_ = phase; }
  bool learned() const { return x_ && y_; }

  platform::ScreenPoint origin() const { return origin_; }
  DisplayScale scale() const { return scale_; }
  int32_t brush() const { return brush_; }

 private:
  int32_t OnAxis(const std::optional<int64_t>& phase, int32_t i) const;

  platform::ScreenPoint origin_;
  DisplayScale scale_;
  int32_t brush_;
  std::optional<int64_t> x_;
  std::optional<int64_t> y_;
};

}  // namespace dotweaver
