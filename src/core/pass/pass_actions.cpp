#include "core/pass/pass_actions.h"

#include <algorithm>

#include "core/pass/palette_check.h"
#include "core/pass/pointer_actions.h"

namespace dotweaver {

PassActions::PassActions(const PictureModel& model, RunControl& run, const PassPoints& points,
                         PassWindows& windows, platform::InputBackend& input,
                         const PassOptions& options, platform::ScreenReader* screen)
    : model_(model),
      run_(run),
      points_(points),
      windows_(windows),
      input_(input),
      options_(options),
      screen_(screen),
      editor_(EditorOf(model)),
      colours_(editor_),
      pause_ms_(std::max(options.pause_ms, editor_.pause_ms.value_or(0))),
      check_selection_(ChecksPaletteSelection(options) && screen != nullptr),
      placement_(points.picture_origin, options.scale, editor_.brush),
      learning_(placement_),
      learns_grid_(check_selection_ && !options.scale.whole()) {}

EditorGridOutcome PassActions::grid_outcome() const {
  return learns_grid_ ? learning_.outcome() : EditorGridOutcome::kNotNeeded;
}

bool PassActions::CheckPoint() {
  if (run_.state == RunState::kGo) return true;
  ApplyInterruptRule(run_);
  return false;
}

bool PassActions::Act(const std::function<Result<>()>& action) {
  if (ended_) return false;
  Result<> done = action();
  if (!done) {
    ended_ = true;
    RecordFailure(run_, done.error(), run_.pixels_done);
  }
  return done.ok();
}

bool PassActions::Click(ScreenPoint point, const std::function<void()>& before_pause) {
  return Act([&] { return ClickAt(input_, point.x, point.y, before_pause, pause_ms_); });
}

void PassActions::SelectColour(int32_t index) {
  const ScreenPoint anchor = points_.palette_anchor;
  const bool pop_up = editor_.palette == PaletteKind::kPopUp;
  const ScreenPoint cell =
      EditorColourAt(options_.scale, anchor, editor_.colours[static_cast<size_t>(index - 1)].at);
  if (!check_selection_) {
    if (!pop_up || Click(anchor)) Click(cell);
    return;
  }
  const PaletteProbe probe = ProbeOf(editor_, options_.scale, anchor, index);
  if (!pop_up) return SelectShownColour(probe);
  // The hot keys are polled while waiting, so that the pass stops at once; a
  // key seen abandons the selection, since the pass draws nothing more.
  const auto go_on = [&] {
    PollKeys();
    return run_.state == RunState::kGo;
  };
  // A cell is clicked only while the palette is seen open, so that no click
  // meant for it can land on the page beneath.
  const int32_t attempts = palette_seen_ ? kPaletteOpenAttemptsOnceSeen : kPaletteOpenAttempts;
  for (int32_t opening = 0; opening < attempts; ++opening) {
    if (!Click(anchor)) return;
    const Result<bool> opened = AwaitPalette(*screen_, input_, colours_, probe, true, go_on);
    if (!opened) return Halt(opened.error());
    if (run_.state != RunState::kGo) return;
    if (!*opened) continue;
    palette_seen_ = true;
    // A palette that closes has taken the click; one that stays open lost it.
    // One that never closes is left to the check of the drawn picture.
    for (int32_t click = 0; click < kCellClickAttempts; ++click) {
      if (!Click(cell)) return;
      const Result<bool> closed = AwaitPalette(*screen_, input_, colours_, probe, false, go_on);
      if (!closed) return Halt(closed.error());
      if (*closed || run_.state != RunState::kGo) return;
    }
    return;
  }
  Halt(PaletteNotFoundError());
}

void PassActions::SelectShownColour(const PaletteProbe& probe) {
  // The colours are on the screen already: the wait only tells that the
  // crosshair is on them, and the click is made once.
  const auto go_on = [&] {
    PollKeys();
    return run_.state == RunState::kGo;
  };
  const Result<bool> shown = AwaitPalette(*screen_, input_, colours_, probe, true, go_on);
  if (!shown) return Halt(shown.error());
  if (run_.state != RunState::kGo) return;
  if (!*shown) return Halt(ShownColoursNotFoundError());
  palette_seen_ = true;
  Click(probe.point);
}

void PassActions::WatchCanvasAction(ScreenPoint from, ScreenPoint to,
                                    const std::function<bool()>& action) {
  const Result<bool> watched = learning_.Watch(*screen_, input_, from, to, action);
  if (!watched) Halt(watched.error());
}

void PassActions::DragPixels(int32_t x, int32_t y1, int32_t y2) {
  const ScreenPoint from = placement_.At(x, y1);
  const ScreenPoint to = placement_.At(x, y2);
  CanvasAction(from, to, [&] {
    return Act([&] { return DragVertical(input_, from.x, from.y, to.y, pause_ms_); });
  });
}

void PassActions::ClickPixel(int32_t x, int32_t y, const std::function<void()>& before_pause) {
  const ScreenPoint at = placement_.At(x, y);
  CanvasAction(at, at, [&] { return Click(at, before_pause); });
}

void PassActions::Halt(Error error) {
  ended_ = true;
  halt_error_ = std::move(error);
  run_.state = RunState::kStop;
  ApplyInterruptRule(run_);
}

}  // namespace dotweaver
