#include "core/pass/editor_pixel_grid.h"

#include <algorithm>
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

AxisPhases::AxisPhases(DisplayScale scale) : scale_(scale) {
  phases_.resize(static_cast<size_t>(GridPeriod(scale)));
  std::iota(phases_.begin(), phases_.end(), int64_t{0});
}

void AxisPhases::KeepRun(int64_t first, int64_t last, int64_t from, int64_t to) {
  std::erase_if(phases_, [&](int64_t phase) {
    const EditorAxis axis(scale_, phase);
    return axis.First(axis.Index(from)) != first || axis.First(axis.Index(to) + 1) != last + 1;
  });
}

void AxisPhases::KeepBrushRun(int64_t first, int64_t last, int64_t from, int64_t to,
                              int32_t brush) {
  if (brush == 1) return KeepRun(first, last, from, to);
  std::erase_if(phases_, [&](int64_t phase) {
    const EditorAxis axis(scale_, phase);
    const int64_t head = axis.Index(first);
    const int64_t tail = axis.Index(last);
    const bool whole = axis.First(head) == first && axis.First(tail + 1) == last + 1;
    const bool around = head <= axis.Index(from) && tail >= axis.Index(to);
    return !whole || !around || tail - head != axis.Index(to) - axis.Index(from) + brush - 1;
  });
}

std::optional<int64_t> AxisPhases::learned() const {
  if (phases_.size() != 1) return std::nullopt;
  return phases_.front();
}

int32_t PicturePlacement::OnAxis(const std::optional<int64_t>& phase, int32_t i) const {
  if (!phase) return ScaledSquareCentre(scale_, brush_, i);
  const EditorAxis axis(scale_, *phase);
  const int64_t own = axis.Index(ScaledSquareCentre(scale_, brush_, 0)) + int64_t{brush_} * i;
  return static_cast<int32_t>(axis.Middle(own));
}

platform::ScreenPoint PicturePlacement::At(int32_t x, int32_t y) const {
  return {ScreenSum(origin_.x, OnAxis(x_, x)), ScreenSum(origin_.y, OnAxis(y_, y))};
}

}  // namespace dotweaver
