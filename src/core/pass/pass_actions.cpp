#include "core/pass/pass_actions.h"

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
      check_selection_(ChecksPaletteSelection(options) && screen != nullptr),
      placement_(points.picture_origin, options.scale),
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
  return Act([&] { return ClickAt(input_, point.x, point.y, before_pause, options_.pause_ms); });
}

void PassActions::SelectColour(int32_t index) {
  const ScreenPoint anchor = points_.palette_anchor;
  const ScreenPoint cell = PaletteCellAt(options_.scale, anchor, model_.palette.cell(index));
  if (!check_selection_) {
    if (Click(anchor)) Click(cell);
    return;
  }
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
    const Result<bool> opened =
        AwaitPalette(*screen_, input_, model_.palette, options_.scale, anchor, index, true, go_on);
    if (!opened) return Halt(opened.error());
    if (run_.state != RunState::kGo) return;
    if (!*opened) continue;
    palette_seen_ = true;
    // A palette that closes has taken the click; one that stays open lost it.
    // One that never closes is left to the check of the drawn picture.
    for (int32_t click = 0; click < kCellClickAttempts; ++click) {
      if (!Click(cell)) return;
      const Result<bool> closed = AwaitPalette(*screen_, input_, model_.palette, options_.scale,
                                               anchor, index, false, go_on);
      if (!closed) return Halt(closed.error());
      if (*closed || run_.state != RunState::kGo) return;
    }
    return;
  }
  Halt(PaletteNotFoundError());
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
    return Act([&] { return DragVertical(input_, from.x, from.y, to.y, options_.pause_ms); });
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
