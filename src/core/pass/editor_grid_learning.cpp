#include "core/pass/editor_grid_learning.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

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

// Whether the device pixel at `p` or one beside it changed: a canvas shown by
// centres may show the editor pixel under the pointer half a device pixel off.
bool ChangedNear(const ScreenImage& before, const ScreenImage& after, ScreenPoint p) {
  for (int32_t dy = -1; dy <= 1; ++dy) {
    for (int32_t dx = -1; dx <= 1; ++dx) {
      if (Changed(before, after, {ScreenSum(p.x, dx), ScreenSum(p.y, dy)})) return true;
    }
  }
  return false;
}

int32_t ChannelDistance(platform::ScreenColour a, platform::ScreenColour b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// What an action changed on the screen: the bounds of the changed device
// pixels, whether they all show one colour, and, when the screen showed one
// colour around them before, where the change's weight lies (each pixel
// weighed by how far its colour moved, in thousandths of a device pixel,
// pixel X spanning X..X + 1).
struct Change {
  int64_t left = 0, right = -1, top = 0, bottom = -1;
  bool one_colour = true;
  std::optional<std::pair<int64_t, int64_t>> centre;
  bool empty() const { return right < left; }
};

Change FindChange(const ScreenImage& before, const ScreenImage& after) {
  const platform::ScreenRect& read = after.readable();
  Change change;
  std::optional<platform::ScreenColour> colour;
  int64_t weight = 0, x_sum = 0, y_sum = 0;
  for (int32_t y = read.top; y < read.bottom; ++y) {
    for (int32_t x = read.left; x < read.right; ++x) {
      if (!Changed(before, after, {x, y})) continue;
      const platform::ScreenColour is = *after.at({x, y});
      if (change.empty()) {
        change = {x, x, y, y, true, std::nullopt};
        colour = is;
      }
      change.left = std::min<int64_t>(change.left, x);
      change.right = std::max<int64_t>(change.right, x);
      change.top = std::min<int64_t>(change.top, y);
      change.bottom = std::max<int64_t>(change.bottom, y);
      if (is != *colour) change.one_colour = false;
      const int64_t w = ChannelDistance(*before.at({x, y}), is);
      weight += w;
      x_sum += w * (int64_t{x} * 1000 + 500);
      y_sum += w * (int64_t{y} * 1000 + 500);
    }
  }
  if (change.empty() || change.one_colour) return change;
  // The weights measure the change towards one new colour only from one
  // colour before, around the change as well.
  const auto was = before.at({static_cast<int32_t>(change.left), static_cast<int32_t>(change.top)});
  for (int64_t y = change.top - 1; y <= change.bottom + 1; ++y) {
    for (int64_t x = change.left - 1; x <= change.right + 1; ++x) {
      const auto seen = before.at({static_cast<int32_t>(x), static_cast<int32_t>(y)});
      if (seen && seen != was) return change;
    }
  }
  change.centre = std::pair{x_sum / weight, y_sum / weight};
  return change;
}

}  // namespace

EditorGridLearning::EditorGridLearning(PicturePlacement& placement)
    : placement_(placement),
      outcome_(placement.scale().whole() ? EditorGridOutcome::kNotNeeded
                                         : EditorGridOutcome::kNotLearned),
      x_(placement.scale(), placement.brush()),
      y_(placement.scale(), placement.brush()) {}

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
    if (ChangedNear(*before, *after, from) && ChangedNear(*before, *after, to)) {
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
  const Change change = FindChange(before, after);
  if (change.empty()) return;
  const platform::ScreenRect& read = after.readable();
  const ScreenPoint origin = placement_.origin();
  // A change that reaches the edge of the read may go on beyond it.
  const bool x_whole = change.left > read.left && change.right + 1 < read.right;
  const bool y_whole = change.top > read.top && change.bottom + 1 < read.bottom;
  if (change.one_colour) {
    if (x_whole) {
      x_.KeepBrushRun(change.left - origin.x, change.right - origin.x, from.x - origin.x,
                      from.x - origin.x, placement_.brush());
    }
    if (y_whole) {
      y_.KeepBrushRun(change.top - origin.y, change.bottom - origin.y, from.y - origin.y,
                      to.y - origin.y, placement_.brush());
    }
  } else if (change.centre && x_whole && y_whole && placement_.brush() == 1) {
    // Several colours: an editor drawn scaled with smoothing, whose pixels
    // show no bounds but whose change is centred on them.
    x_.KeepBlend(change.centre->first - int64_t{origin.x} * 1000, from.x - origin.x,
                 from.x - origin.x);
    y_.KeepBlend(change.centre->second - int64_t{origin.y} * 1000, from.y - origin.y,
                 to.y - origin.y);
  }
  const auto x = x_.learned();
  const auto y = y_.learned();
  if (x) placement_.LearnX(std::move(*x));
  if (y) placement_.LearnY(std::move(*y));
  if (x && y) {
    placement_.LearnSmoothed(x_.smoothed());
    outcome_ = EditorGridOutcome::kLearned;
  }
  if (x_.none_left() || y_.none_left()) given_up_ = true;
}

}  // namespace dotweaver
