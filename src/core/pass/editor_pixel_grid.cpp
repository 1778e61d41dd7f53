#include "core/pass/editor_pixel_grid.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <numeric>

#include "core/pass/pointer_actions.h"

namespace dotweaver {

namespace {

int64_t FloorDiv(int64_t n, int64_t d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }
int64_t CeilDiv(int64_t n, int64_t d) { return -FloorDiv(-n, d); }

}  // namespace

int32_t GridPeriod(DisplayScale scale) {
  return scale.thousandths() / std::gcd(scale.thousandths(), DisplayScale::kOne);
}

int64_t EditorAxis::Index(int64_t device) const {
  return FloorDiv((device - phase_) * DisplayScale::kOne, scale_.thousandths());
}

int64_t EditorAxis::First(int64_t index) const {
  return phase_ + CeilDiv(index * scale_.thousandths(), DisplayScale::kOne);
}

int64_t EditorAxis::Middle(int64_t index) const {
  const int64_t first = First(index);
  const int64_t last = First(index + 1) - 1;
  return first + (last - first) / 2;
}

namespace {

// Whether editor pixel bounds lie at device pixel edges `first` and
// `last` + 1 around the editor pixels of `from` to `to`.
bool RunBoundsAre(const EditorAxis& axis, int64_t first, int64_t last, int64_t from, int64_t to) {
  return axis.First(axis.Index(from)) == first && axis.First(axis.Index(to) + 1) == last + 1;
}

}  // namespace

AxisPhases::AxisPhases(DisplayScale scale, int32_t brush) : scale_(scale), brush_(brush) {
  for (auto& phases : phases_) {
    phases.resize(static_cast<size_t>(GridPeriod(scale)));
    std::iota(phases.begin(), phases.end(), int64_t{0});
  }
}

void AxisPhases::KeepRun(int64_t first, int64_t last, int64_t from, int64_t to) {
  const int64_t k = scale_.thousandths();
  std::erase_if(of(CanvasDisplay::kByLeftEdge), [&](int64_t phase) {
    return !RunBoundsAre(EditorAxis(scale_, phase), first, last, from, to);
  });
  // Shown by centres, editor pixel m covers the device pixels X with
  // m s < X + 1/2 - phase <= (m + 1) s.
  std::erase_if(of(CanvasDisplay::kByCentre), [&](int64_t phase) {
    const EditorAxis axis(scale_, phase);
    const int64_t head = axis.Index(from);
    const int64_t tail = axis.Index(to) + 1;
    const auto shown_first = [&](int64_t m) {
      return phase + FloorDiv(2 * m * k + DisplayScale::kOne, 2 * DisplayScale::kOne);
    };
    return shown_first(head) != first || shown_first(tail) != last + 1;
  });
  std::erase_if(of(CanvasDisplay::kSmoothed), [&](int64_t phase) {
    const EditorAxis axis(scale_, phase);
    const bool on_edges = (axis.Index(from) * k) % DisplayScale::kOne == 0 &&
                          ((axis.Index(to) + 1) * k) % DisplayScale::kOne == 0;
    return !on_edges || !RunBoundsAre(axis, first, last, from, to);
  });
}

void AxisPhases::KeepBrushRun(int64_t first, int64_t last, int64_t from, int64_t to,
                              int32_t brush) {
  if (brush == 1) return KeepRun(first, last, from, to);
  of(CanvasDisplay::kByCentre).clear();
  of(CanvasDisplay::kSmoothed).clear();
  std::erase_if(of(CanvasDisplay::kByLeftEdge), [&](int64_t phase) {
    const EditorAxis axis(scale_, phase);
    const int64_t head = axis.Index(first);
    const int64_t tail = axis.Index(last);
    const bool whole = axis.First(head) == first && axis.First(tail + 1) == last + 1;
    const bool around = head <= axis.Index(from) && tail >= axis.Index(to);
    return !whole || !around || tail - head != axis.Index(to) - axis.Index(from) + brush - 1;
  });
}

void AxisPhases::KeepBlend(int64_t centre_thousandths, int64_t from, int64_t to) {
  of(CanvasDisplay::kByLeftEdge).clear();
  of(CanvasDisplay::kByCentre).clear();
  const int64_t k = scale_.thousandths();
  // The centres different phases give lie a whole multiple of this apart.
  const int64_t apart = std::gcd(k, int64_t{DisplayScale::kOne});
  std::erase_if(of(CanvasDisplay::kSmoothed), [&](int64_t phase) {
    const EditorAxis axis(scale_, phase);
    const int64_t twice_centre =
        2 * phase * DisplayScale::kOne + k * (axis.Index(from) + axis.Index(to) + 1);
    return std::abs(2 * centre_thousandths - twice_centre) >= apart;
  });
}

std::pair<int64_t, int64_t> AxisPhases::PointsOf(int64_t phase, CanvasDisplay display,
                                                 int32_t i) const {
  const EditorAxis axis(scale_, phase);
  const int64_t own = axis.Index(ScaledSquareCentre(scale_, brush_, 0)) + int64_t{brush_} * i;
  int64_t last = axis.First(own + 1) - 1;
  if (display == CanvasDisplay::kByCentre) {
    // Device pixel X shows the editor pixel holding X + 1/2, ties to the
    // lower one.
    last =
        std::min(last, phase + FloorDiv((own + 1) * scale_.thousandths() - DisplayScale::kOne / 2,
                                        DisplayScale::kOne));
  }
  return {axis.First(own), last};
}

std::optional<LearnedAxis> AxisPhases::learned() const {
  const bool crisp =
      !of(CanvasDisplay::kByLeftEdge).empty() || !of(CanvasDisplay::kByCentre).empty();
  if (crisp == smoothed() || (smoothed() && of(CanvasDisplay::kSmoothed).size() != 1)) {
    return std::nullopt;
  }
  LearnedAxis learned;
  // The points repeat every GridPeriod device pixels, a whole number of
  // editor pixels on.
  const int64_t pixels = GridPeriod(scale_) * int64_t{DisplayScale::kOne} / scale_.thousandths();
  for (int32_t i = 0; i < pixels; ++i) {
    int64_t first = INT64_MIN, last = INT64_MAX;
    for (size_t d = 0; d < phases_.size(); ++d) {
      for (const int64_t phase : phases_[d]) {
        const auto [from, to] = PointsOf(phase, static_cast<CanvasDisplay>(d), i);
        first = std::max(first, from);
        last = std::min(last, to);
        learned.phase = phase;
      }
    }
    if (last < first) return std::nullopt;
    learned.points.push_back(first + (last - first) / 2);
  }
  return learned;
}

bool AxisPhases::smoothed() const { return !of(CanvasDisplay::kSmoothed).empty(); }

bool AxisPhases::none_left() const {
  return std::all_of(phases_.begin(), phases_.end(),
                     [](const std::vector<int64_t>& phases) { return phases.empty(); });
}

int64_t PicturePlacement::OwnEditorPixel(const EditorAxis& axis, int32_t i) const {
  return axis.Index(ScaledSquareCentre(scale_, brush_, 0)) + int64_t{brush_} * i;
}

PicturePlacement::SmoothedRead PicturePlacement::ReadOnAxis(int64_t phase, int32_t i) const {
  const int64_t k = scale_.thousandths();
  const int64_t own = OwnEditorPixel(EditorAxis(scale_, phase), i);
  // In thousandths of a device pixel from the origin: the centre, the
  // device pixel holding it, and that pixel's centre from the own editor
  // pixel's centre in thousandths of an editor pixel.
  const int64_t centre = phase * DisplayScale::kOne + own * k + k / 2;
  const int64_t device = FloorDiv(centre, DisplayScale::kOne);
  const int64_t off =
      (device * DisplayScale::kOne + DisplayScale::kOne / 2 - centre) * DisplayScale::kOne / k;
  SmoothedRead read;
  read.device = static_cast<int32_t>(device);
  const auto share = [](int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, 0, DisplayScale::kOne));
  };
  read.linear = {share(-off), share(DisplayScale::kOne - std::abs(off)), share(off)};
  const int64_t first = phase * DisplayScale::kOne + own * k;
  const int64_t left = device * DisplayScale::kOne;
  const int32_t before = share(first - left);
  const int32_t after = share(left + DisplayScale::kOne - first - k);
  read.by_area = {before, DisplayScale::kOne - before - after, after};
  return read;
}

PicturePlacement::SmoothedRead PicturePlacement::ReadX(int32_t i) const {
  SmoothedRead read = ReadOnAxis(x_->phase, i);
  read.device = ScreenSum(origin_.x, read.device);
  return read;
}

PicturePlacement::SmoothedRead PicturePlacement::ReadY(int32_t i) const {
  SmoothedRead read = ReadOnAxis(y_->phase, i);
  read.device = ScreenSum(origin_.y, read.device);
  return read;
}

int32_t PicturePlacement::OnAxis(const std::optional<LearnedAxis>& axis, int32_t i) const {
  if (!axis) return ScaledSquareCentre(scale_, brush_, i);
  const auto n = static_cast<int64_t>(axis->points.size());
  const int64_t period = FloorDiv(i, n);
  return static_cast<int32_t>(axis->points[static_cast<size_t>(i - period * n)] +
                              period * GridPeriod(scale_));
}

platform::ScreenPoint PicturePlacement::At(int32_t x, int32_t y) const {
  return {ScreenSum(origin_.x, OnAxis(x_, x)), ScreenSum(origin_.y, OnAxis(y_, y))};
}

}  // namespace dotweaver
