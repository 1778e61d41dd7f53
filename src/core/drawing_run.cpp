#include "core/drawing_run.h"

#include "core/colour_presence.h"
#include "core/pointer_actions.h"

namespace dotweaver {

namespace {

// The target's pop-up palette: 14-pixel cells, the first row 196 pixels above
// the colour button.
constexpr int32_t kPaletteCellSize = 14;
constexpr int32_t kPaletteFirstRowAbove = 196;

// Everything one pass works with.
class Pass {
 public:
  Pass(const PictureModel& model, RunControl& run, const PassPoints& points, PassWindows& windows,
       platform::InputBackend& input)
      : model_(model),
        run_(run),
        points_(points),
        windows_(windows),
        input_(input),
        width_(model.source.width()),
        height_(model.source.height()) {}

  void Run() {
    const ColourPresence presence = FindColours(model_);
    for (int32_t i = 1; i <= kPaletteSize; ++i) {
      if (!CheckPoint()) continue;
      PresenceTest();
      if (!presence.has(i)) continue;
      SelectColour(i);
      for (int32_t x = 0; x < width_; ++x) ScanColumn(i, x);
    }
    // A key seen after the last check point (at the poll of the last pixel,
    // or in the presence tests of absent colours at the end) must still leave
    // the resume point of this pass, not that of an earlier one.
    CheckPoint();
  }

 private:
  bool Go() const { return run_.state == RunState::kGo; }

  // True while the pass draws; otherwise applies the interrupt rule.
  bool CheckPoint() {
    if (Go()) return true;
    ApplyInterruptRule(run_);
    return false;
  }

  // Polls the keys once for every pixel, whatever the state becomes, so that a
  // present colour is still selected when a key is seen during the test.
  void PresenceTest() {
    const int64_t pixels = int64_t{width_} * height_;
    for (int64_t n = 0; n < pixels; ++n) PollHotKeys(run_, input_);
  }

  // Makes a pointer action unless an earlier one of this pass failed; a
  // failure ends the pass at its next check point.
  template <typename Action>
  bool Act(Action action) {
    if (failed_) return false;
    Result<> done = action();
    if (!done) {
      failed_ = true;
      RecordFailure(run_, done.error(), run_.pixels_done);
    }
    return done.ok();
  }

  // A click on the colour button, then on the colour's cell of its palette.
  void SelectColour(int32_t index) {
    const ScreenPoint anchor = points_.palette_anchor;
    const PaletteCell cell = model_.palette.cell(index);
    if (!Act([&] { return ClickAt(input_, anchor.x, anchor.y); })) return;
    Act([&] {
      return ClickAt(
          input_, ScreenSum(anchor.x, kPaletteCellSize * (cell.column - 1)),
          ScreenSum(anchor.y, kPaletteCellSize * (cell.row - 1) - kPaletteFirstRowAbove));
    });
  }

  // Paints the pixels of colour `index` in column x, top to bottom, each
  // vertical run as one drag and one click.
  void ScanColumn(int32_t index, int32_t x) {
    bool run_open = false;
    int32_t run_start = 0;
    int32_t run_end = 0;  // last row of the open run that has its colour below it
    const ColorGrid& grid = model_.grid;
    for (int32_t y = 0; y < height_; ++y) {
      if (!CheckPoint()) continue;
      // A state change seen here takes effect at the next check point.
      PollHotKeys(run_, input_);
      if (grid.at(x, y) != index) continue;
      if (y < height_ - 1 && grid.at(x, y + 1) == index) {
        if (!run_open) {
          run_start = y;
          run_open = true;
        }
        run_end = y;
        continue;
      }
      if (run_open) {
        EndRun(x, run_start, run_end);
        run_open = false;
      }
      ClickPixel(x, y);
    }
  }

  // The drag over a run's pixels but its last, judged by the count before the
  // run.
  void EndRun(int32_t x, int32_t start, int32_t end) {
    const ScreenPoint origin = points_.picture_origin;
    if (run_.pixels_done >= run_.resume_at) {
      Act([&] {
        return DragVertical(input_, ScreenSum(origin.x, x), ScreenSum(origin.y, start),
                            ScreenSum(origin.y, end));
      });
    }
    run_.pixels_done += end - start + 1;
  }

  // The click on a pixel that ends its run (or is a run of one), judged by the
  // count after the run's other pixels.
  void ClickPixel(int32_t x, int32_t y) {
    const ScreenPoint origin = points_.picture_origin;
    if (run_.pixels_done >= run_.resume_at) {
      // The progress is shown inside the click's pause, so that its repaint
      // does not slow the pace.
      Act([&] {
        return ClickAt(input_, ScreenSum(origin.x, x), ScreenSum(origin.y, y), [&] {
          windows_.ShowProgress(ProgressText(run_.pixels_done + 1, model_.pixel_total));
        });
      });
    }
    run_.pixels_done += 1;
  }

  const PictureModel& model_;
  RunControl& run_;
  const PassPoints& points_;
  PassWindows& windows_;
  platform::InputBackend& input_;
  const int32_t width_;
  const int32_t height_;
  bool failed_ = false;
};

}  // namespace

Result<> RunDrawingPass(const PictureModel& model, RunControl& run, PassPoints& points,
                        PassWindows& windows, platform::InputBackend& input) {
  // Both positions are read before either window is hidden.
  const ScreenPoint picture = windows.PictureWindowPosition();
  const ScreenPoint crosshair = windows.CrosshairWindowPosition();
  if (Result<> hidden = windows.HideOverlays(); !hidden) return hidden;

  points.picture_origin = picture;
  points.palette_anchor = {ScreenSum(crosshair.x, kCrosshairCentre),
                           ScreenSum(crosshair.y, kCrosshairCentre)};
  run.state = RunState::kGo;
  run.pixels_done = 0;
  run.failure.reset();
  run.failed_at = 0;

  Pass(model, run, points, windows, input).Run();
  if (run.state == RunState::kFailed && run.failure) return *run.failure;
  return Ok();
}

std::string ProgressText(int32_t count, int32_t total) {
  return std::to_string(count) + " пикселей из " + std::to_string(total);
}

}  // namespace dotweaver
