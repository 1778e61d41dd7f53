#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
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

// How the screen shows the editor's canvas at a fractional scale (the
// pointer maps device pixels by their left edge whatever it shows).
enum class CanvasDisplay : uint8_t {
  kByLeftEdge,  // device pixel X shows the CSS pixel the pointer maps it to
  kByCentre,    // device pixel X shows the CSS pixel holding X + 1/2, ties to
                // the lower one (a canvas drawn pixelated)
  kSmoothed,    // a device pixel across a CSS boundary mixes both sides
};

// What is learned of one axis: where the pass clicks (and the check reads)
// picture pixel i, `points`[i mod n] + GridPeriod (i div n) device pixels
// from the origin for the n = points.size() pixels of one period, and one
// phase that gives them.
struct LearnedAxis {
  int64_t phase = 0;
  std::vector<int64_t> points;
};

// The phases of one axis that what has been seen on the screen leaves
// possible, each in [0, GridPeriod), under each way the canvas may show.
class AxisPhases {
 public:
  // For a placement of a brush of `brush` editor pixels (PicturePlacement).
  explicit AxisPhases(DisplayScale scale, int32_t brush = 1);
  // Keeps the phases under which device pixels first..last, all changed to
  // one colour, show exactly the editor pixels from the one holding device
  // pixel `from` to the one holding `to` (from <= to). Smoothed, only a run
  // whose bounds fall on device pixel edges shows in one colour.
  void KeepRun(int64_t first, int64_t last, int64_t from, int64_t to);
  // The same for a brush of `brush` editor pixels, which paints a run of
  // whole editor pixels around those of `from` to `to`, `brush` - 1 more of
  // them, placed as the editor places its brush (brush 1: KeepRun above).
  // Only a canvas shown by the left edge is told apart for a wider brush.
  void KeepBrushRun(int64_t first, int64_t last, int64_t from, int64_t to, int32_t brush);
  // A change of more than one colour, whose weight (how far each device
  // pixel moved to the new colour) lies around `centre_thousandths` (device
  // pixels from the axis's 0 in thousandths, pixel X spanning X..X + 1): only
  // a smoothed canvas shows one, its weight centred on the middle of the
  // editor pixels from the one holding `from` to the one holding `to`
  // whatever its resampling, nearer than half the distance between the
  // centres different phases give.
  void KeepBlend(int64_t centre_thousandths, int64_t from, int64_t to);
  // The axis once it is known whether the canvas shows smoothed and a device
  // pixel for each picture pixel lies in its own editor pixel, and shows it,
  // under every phase left (a canvas shown by centres may look on the screen
  // exactly as one shown by the left edge at another phase): the middle of
  // those device pixels. Smoothed, only one phase may be left, as the check
  // weighs what it reads by it.
  std::optional<LearnedAxis> learned() const;
  bool smoothed() const;
  bool none_left() const;

 private:
  std::vector<int64_t>& of(CanvasDisplay display) { return phases_[static_cast<size_t>(display)]; }
  const std::vector<int64_t>& of(CanvasDisplay display) const {
    return phases_[static_cast<size_t>(display)];
  }

  // The device pixels that lie in picture pixel i's own editor pixel under
  // `phase` (PicturePlacement) and show it.
  std::pair<int64_t, int64_t> PointsOf(int64_t phase, CanvasDisplay display, int32_t i) const;

  DisplayScale scale_;
  int32_t brush_;
  std::array<std::vector<int64_t>, 3> phases_;
};

// Where a pass clicks each picture pixel: by the rule without the screen
// until an axis's grid is learned, then at the middle device pixel of the
// pixel's own editor pixel on that axis (of the device pixels that lie in it
// and show it under every phase the screen left, LearnedAxis). Pixel i's own
// editor pixel is the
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
  // Learns an axis's phase, relative to the origin, and whether the canvas
  // shows smoothed.
  void LearnX(LearnedAxis axis) { x_ = std::move(axis); }
  void LearnY(LearnedAxis axis) { y_ = std::move(axis); }
  void LearnSmoothed(bool smoothed) { smoothed_ = smoothed; }
  bool learned() const { return x_ && y_; }
  bool smoothed() const { return smoothed_; }

  // On one axis of a learned grid, where the check reads picture pixel i (or
  // one beyond the picture) on a smoothed canvas: the device pixel nearest
  // its own editor pixel's centre, and the shares in thousandths of the
  // editor pixels before, its own and after in what that device pixel
  // shows, as resampled by area (`by_area`) and by linear interpolation
  // between editor pixel centres (`linear`), the two ways a browser smooths.
  struct SmoothedRead {
    int32_t device = 0;
    std::array<int32_t, 3> by_area{0, 1000, 0};
    std::array<int32_t, 3> linear{0, 1000, 0};
  };
  SmoothedRead ReadX(int32_t i) const;
  SmoothedRead ReadY(int32_t i) const;

  platform::ScreenPoint origin() const { return origin_; }
  DisplayScale scale() const { return scale_; }
  int32_t brush() const { return brush_; }

 private:
  int32_t OnAxis(const std::optional<LearnedAxis>& axis, int32_t i) const;
  int64_t OwnEditorPixel(const EditorAxis& axis, int32_t i) const;
  SmoothedRead ReadOnAxis(int64_t phase, int32_t i) const;

  platform::ScreenPoint origin_;
  DisplayScale scale_;
  int32_t brush_;
  std::optional<LearnedAxis> x_;
  std::optional<LearnedAxis> y_;
  bool smoothed_ = false;
};

}  // namespace dotweaver
