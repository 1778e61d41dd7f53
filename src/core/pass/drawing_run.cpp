#include "core/pass/drawing_run.h"

#include "core/model/colour_presence.h"
#include "core/pass/pass_actions.h"
#include "core/pass/picture_repair.h"
#include "core/pass/pointer_actions.h"
#include "core/pass/screen_geometry.h"
#include "core/pass/vertical_runs.h"

namespace dotweaver {

namespace {

// The drawing of one pass: colour by colour, column by column.
class Pass {
 public:
  explicit Pass(PassActions& actions)
      : actions_(actions),
        model_(actions.model()),
        run_(actions.run()),
        width_(model_.source.width()),
        height_(model_.source.height()) {}

  void Run() {
    const ColourPresence presence = FindColours(model_);
    const auto colours = static_cast<int32_t>(actions_.editor().colours.size());
    for (int32_t i = 1; i <= colours; ++i) {
      if (!actions_.CheckPoint()) continue;
      PresenceTest();
      if (!presence.has(i)) continue;
      actions_.SelectColour(i);
      for (int32_t x = 0; x < width_; ++x) ScanColumn(i, x);
    }
    // A key seen after the last check point (at the poll of the last pixel,
    // or in the presence tests of absent colours at the end) must still leave
    // the resume point of this pass, not that of an earlier one.
    actions_.CheckPoint();
  }

 private:
  // Polls the keys once for every pixel, whatever the state becomes, so that a
  // present colour is still selected when a key is seen during the test.
  void PresenceTest() {
    const int64_t pixels = int64_t{width_} * height_;
    for (int64_t n = 0; n < pixels; ++n) actions_.PollKeys();
  }

  // Paints the pixels of colour `index` in column x, top to bottom, each
  // vertical run as one drag and one click.
  void ScanColumn(int32_t index, int32_t x) {
    const ColorGrid& grid = model_.grid;
    WalkVerticalRuns(
        height_, [&](int32_t) { return actions_.ScanPixel(); },
        [&](int32_t y) { return grid.at(x, y) == index ? index : 0; },
        [&](VerticalRun run) {
          if (run.has_drag()) DragRun(x, run);
          ClickPixel(x, run.last);
        });
  }

  // The drag over a run's pixels but its last, judged by the count before the
  // run.
  void DragRun(int32_t x, VerticalRun run) {
    if (run_.pixels_done >= run_.resume_at) actions_.DragPixels(x, run.first, run.drag_end());
    run_.pixels_done += run.pixels() - 1;
  }

  // The click on a pixel that ends its run (or is a run of one), judged by the
  // count after the run's other pixels.
  void ClickPixel(int32_t x, int32_t y) {
    if (run_.pixels_done >= run_.resume_at) {
      // The progress is shown inside the click's pause, so that its repaint
      // does not slow the pace.
      actions_.ClickPixel(x, y, [&] {
        actions_.windows().ShowProgress(ProgressText(run_.pixels_done + 1, model_.pixel_total));
      });
    }
    run_.pixels_done += 1;
  }

  PassActions& actions_;
  const PictureModel& model_;
  RunControl& run_;
  const int32_t width_;
  const int32_t height_;
};

}  // namespace

Result<> RunDrawingPass(const PictureModel& model, RunControl& run, PassPoints& points,
                        PassWindows& windows, platform::InputBackend& input) {
  Result<PassReport> pass = RunDrawingPass(model, run, points, windows, input, {}, nullptr);
  if (!pass) return pass.error();
  return Ok();
}

Result<PassReport> RunDrawingPass(const PictureModel& model, RunControl& run, PassPoints& points,
                                  PassWindows& windows, platform::InputBackend& input,
                                  const PassOptions& options, platform::ScreenReader* screen) {
  if (ChecksPaletteSelection(options) && screen == nullptr) {
    return Error{ErrorCause::kScreenNotRead,
                 "Экран не удаётся прочитать, поэтому рисовать можно только в исходном темпе "
                 "и без проверки."};
  }
  // Both positions are read before either window is hidden.
  const ScreenPoint picture = windows.PictureWindowPosition();
  const ScreenPoint crosshair = windows.CrosshairWindowPosition();
  if (Result<> hidden = windows.HideOverlays(); !hidden) return hidden.error();

  points.picture_origin = picture;
  points.palette_anchor = PaletteAnchorAt(options.scale, crosshair);
  run.state = RunState::kGo;
  run.pixels_done = 0;
  run.failure.reset();
  run.failed_at = 0;

  PassActions actions(model, run, points, windows, input, options, screen);
  Pass(actions).Run();
  PassReport report;
  if (options.verify && run.state == RunState::kGo) report = VerifyAndRepair(actions);
  report.grid = actions.grid_outcome();
  if (run.state == RunState::kFailed && run.failure) return *run.failure;
  if (actions.halt_error()) return *actions.halt_error();
  return report;
}

std::string ProgressText(int32_t count, int32_t total) {
  return std::to_string(count) + " пикселей из " + std::to_string(total);
}

}  // namespace dotweaver
