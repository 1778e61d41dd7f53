#include "core/drawing_run.h"

#include "core/pointer_actions.h"

namespace dotweaver {

namespace {

// The target's pop-up palette: 14-pixel cells, the first row 196 pixels above
// the colour button.
constexpr int32_t kPaletteCellSize = 14;
constexpr int32_t kPaletteFirstRowAbove = 196;

bool IsGo(const RunControl& run) { return run.run_state == kRunGo; }

void SelectColour(platform::InputBackend& input, ScreenPoint anchor, PaletteCell cell) {
  ClickAt(input, anchor.x, anchor.y);
  ClickAt(input, ScreenSum(anchor.x, kPaletteCellSize * (cell.column - 1)),
          ScreenSum(anchor.y, kPaletteCellSize * (cell.row - 1) - kPaletteFirstRowAbove));
}

}  // namespace

void RunDrawingPass(const PictureModel& model, RunControl& run, PassPoints& points,
                    PassWindows& windows, platform::InputBackend& input) {
  const ScreenPoint picture = windows.PictureWindowPosition();
  const ScreenPoint crosshair = windows.CrosshairWindowPosition();
  points.picture_origin = picture;
  points.palette_anchor = {ScreenSum(crosshair.x, kCrosshairCentre),
                           ScreenSum(crosshair.y, kCrosshairCentre)};
  windows.HideOverlays();

  run.run_state = kRunGo;
  run.pixels_done = 0;

  const int32_t width = model.source.width();
  const int32_t height = model.source.height();
  const ScreenPoint origin = points.picture_origin;
  const ColorGrid& grid = model.grid;

  for (int32_t i = 1; i <= kPaletteSize; ++i) {
    if (!IsGo(run)) {
      ApplyInterruptRule(run);
      continue;
    }

    // Runs to its end and polls at every pixel even once a key has changed
    // the state; a present colour is then still selected, and the next check
    // point ends the drawing.
    bool present = false;
    for (int32_t x = 0; x < width; ++x) {
      for (int32_t y = 0; y < height; ++y) {
        PollHotKeys(run, input);
        if (grid.at(x, y) == i) present = true;
      }
    }
    if (!present) continue;

    SelectColour(input, points.palette_anchor, model.palette.cell(i));

    for (int32_t x = 0; x < width; ++x) {
      bool run_open = false;
      int32_t run_start = 0;
      int32_t run_end = 0;  // last row of the open run that has its colour below it
      for (int32_t y = 0; y < height; ++y) {
        if (!IsGo(run)) {
          ApplyInterruptRule(run);
          continue;
        }
        // A state change seen here takes effect at the next check point.
        PollHotKeys(run, input);
        if (grid.at(x, y) != i) continue;
        if (y < height - 1 && grid.at(x, y + 1) == i) {
          if (!run_open) {
            run_start = y;
            run_open = true;
          }
          run_end = y;
          continue;
        }
        // The pixel ends its vertical run; a drag is judged by the count
        // before the run, the click by the count after the run's other pixels.
        if (run_open) {
          if (run.pixels_done >= run.resume_at) {
            DragVertical(input, ScreenSum(origin.x, x), ScreenSum(origin.y, run_start),
                         ScreenSum(origin.y, run_end));
          }
          run.pixels_done += run_end - run_start + 1;
          run_open = false;
        }
        if (run.pixels_done >= run.resume_at) {
          ClickAt(input, ScreenSum(origin.x, x), ScreenSum(origin.y, y));
          windows.ShowProgress(ProgressText(run.pixels_done + 1, model.pixel_total));
        }
        run.pixels_done += 1;
      }
    }
  }
  // A key seen after the last check point (at the poll of the last pixel, or
  // in the presence tests of absent colours at the end) must still leave the
  // resume point of this pass, not that of an earlier one.
  if (!IsGo(run)) ApplyInterruptRule(run);
}

std::string ProgressText(int32_t count, int32_t total) {
  return std::to_string(count) + " пикселей из " + std::to_string(total);
}

}  // namespace dotweaver
