#include "core/pass/editor_grid_learning.h"

#include "core/pass/pointer_actions.h"

namespace dotweaver {

namespace {

using platform::ScreenImage;
using platform::ScreenPoint;

bool Changed(const ScreenImage& before, const ScreenImage& after, ScreenPoint p) {
  const auto was = before.at(p);
  const auto is = after.at(p);
  return was && is && *was != *is;
}

// Whether the device pixels from `first` to `last` (a row or a column) all
// show one colour: an editor pixel drawn scaled with smoothing shows as
// blends with its neighbours, whose run ends lie nowhere near its bounds.
bool OneColour(const ScreenImage& image, ScreenPoint first, ScreenPoint last) {
  const auto colour = image.at(first);
  for (int32_t y = first.y; y <= last.y; ++y) {
    for (int32_t x = first.x; x <= last.x; ++x) {
      if (image.at({x, y}) != colour) return false;
    }
  }
  return true;
}

}  // namespace

EditorGridLearning::EditorGridLearning(PicturePlacement& placement)
    : placement_(placement),
      outcome_(placement.scale().whole() ? EditorGridOutcome::kNotNeeded
                                         : EditorGridOutcome::kNotLearned),
      x_(placement.scale()),
      y_(placement.scale()) {}

Result<bool> EditorGridLearning::Watch(platform::ScreenReader& screen,
                                       platform::InputBackend& input, ScreenPoint from,
                                       ScreenPoint to, const std::function<bool()>& action) {
  // Room for the brush and a few editor pixels more on every side.
  const int32_t margin =
      (3 + placement_.brush()) * (placement_.scale().thousandths() / DisplayScale::kOne + 1);
  const platform::ScreenRect around{ScreenSum(from.x, -margin), ScreenSum(from.y, -margin),
                                    ScreenSum(to.x, margin + 1), ScreenSum(to.y, margin + 1)};
  Result<ScreenImage> before = screen.ReadScreen(around);
  if (!before) return before.error();
  if (!action()) return false;
  ++watched_;
  for (int32_t waited = 0;; waited += kGridWaitStepMs) {
    Result<ScreenImage> after = screen.ReadScreen(around);
    if (!after) return after.error();
    if (Changed(*before, *after, from) && Changed(*before, *after, to)) {
      Learn(*before, *after, from, to);
      break;
    }
    if (waited >= kGridWaitMs) break;
    input.Pause(kGridWaitStepMs);
  }
  if (watching() && watched_ >= kGridLearningActions) given_up_ = true;
  return true;
}

void EditorGridLearning::Learn(const ScreenImage& before, const ScreenImage& after,
                               ScreenPoint from, ScreenPoint to) {
  const auto changed = [&](int64_t x, int64_t y) {
    return Changed(before, after, {static_cast<int32_t>(x), static_cast<int32_t>(y)});
  };
  const platform::ScreenRect& read = after.readable();
  // The run of changed device pixels through `from` along its row, and down
  // the column from above `from` to below `to`; a run that reaches the edge of
  // the read may go on beyond it.
  int64_t left = from.x, right = from.x, top = from.y, bottom = to.y;
  while (changed(left - 1, from.y)) --left;
  while (changed(right + 1, from.y)) ++right;
  while (changed(from.x, top - 1)) --top;
  while (changed(from.x, bottom + 1)) ++bottom;
  const ScreenPoint origin = placement_.origin();
  const auto at = [](int64_t x, int64_t y) {
    return ScreenPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)};
  };
  if (!OneColour(after, at(left, from.y), at(right, from.y)) ||
      !OneColour(after, at(from.x, top), at(from.x, bottom))) {
    return;
  }
  if (left > read.left && right + 1 < read.right) {
    x_.KeepBrushRun(left - origin.x, right - origin.x, from.x - origin.x, from.x - origin.x,
                    placement_.brush());
    if (const auto phase = x_.learned()) placement_.LearnX(*phase);
  }
  if (top > read.top && bottom + 1 < read.bottom) {
    y_.KeepBrushRun(top - origin.y, bottom - origin.y, from.y - origin.y, to.y - origin.y,
                    placement_.brush());
    if (const auto phase = y_.learned()) placement_.LearnY(*phase);
  }
  if (placement_.learned()) outcome_ = EditorGridOutcome::kLearned;
  if (x_.none_left() || y_.none_left()) given_up_ = true;
}

}  // namespace dotweaver
