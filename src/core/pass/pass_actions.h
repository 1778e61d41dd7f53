#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "core/model/editor.h"
#include "core/model/editor_colours.h"
#include "core/model/picture_model.h"
#include "core/pass/editor_grid_learning.h"
#include "core/pass/editor_pixel_grid.h"
#include "core/pass/palette_check.h"
#include "core/pass/pass_options.h"
#include "core/pass/pass_windows.h"
#include "core/pass/run_control.h"
#include "platform/input_backend.h"
#include "platform/screen_reader.h"

namespace dotweaver {

// The check points and pointer actions of one pass, shared by its drawing and
// its repair: the pace, the palette selection and the end of the pass on a
// failed action. References everything it is given for its own lifetime;
// `screen` may be null only when the options do not read the screen.
class PassActions {
 public:
  PassActions(const PictureModel& model, RunControl& run, const PassPoints& points,
              PassWindows& windows, platform::InputBackend& input, const PassOptions& options,
              platform::ScreenReader* screen);

  // True while the pass draws; otherwise applies the interrupt rule.
  bool CheckPoint();
  void PollKeys() { PollHotKeys(run_, input_); }
  // What a column scan does at every pixel: the check point, then, while the
  // pass draws, one key poll, whose finding takes effect at the next check
  // point. False once the pass no longer draws.
  bool ScanPixel() {
    if (!CheckPoint()) return false;
    PollKeys();
    return true;
  }

  // The selection of the editor's colour `index` (its position; for the
  // default editor its palette index): for a pop-up palette a click on the
  // colour button, then on the colour's point, the point once the screen
  // shows the palette when the options check selections; for a palette always
  // shown a click on the colour's point, once the screen shows it there when
  // the options check selections.
  void SelectColour(int32_t index);
  // A drag down picture column x from row y1 to row y2, and a click on a
  // picture pixel, at the pixels' points (placement()); `before_pause` as for
  // ClickAt. Nothing once the pass has failed or halted. At a fractional
  // scale with the screen read, the first ones teach the editor's pixel grid.
  void DragPixels(int32_t x, int32_t y1, int32_t y2);
  void ClickPixel(int32_t x, int32_t y, const std::function<void()>& before_pause);

  // Ends the pass as Esc does, at once and for good: no further action is
  // made, and the pass returns `error`.
  void Halt(Error error);
  const std::optional<Error>& halt_error() const { return halt_error_; }

  const PictureModel& model() const { return model_; }
  RunControl& run() { return run_; }
  const PassPoints& points() const { return points_; }
  PassWindows& windows() { return windows_; }
  platform::InputBackend& input() { return input_; }
  const PassOptions& options() const { return options_; }
  // The editor drawn into (the model's), and the pause after every action:
  // the larger of the pace's and the editor's own.
  const Editor& editor() const { return editor_; }
  int32_t pause_ms() const { return pause_ms_; }
  EditorColours& colours() { return colours_; }
  platform::ScreenReader* screen() { return screen_; }
  // Where the picture's pixels are clicked and checked.
  const PicturePlacement& placement() const { return placement_; }
  EditorGridOutcome grid_outcome() const;

 private:
  // Makes a pointer action unless an earlier one of this pass failed or the
  // pass halted; a failure ends the pass at its next check point.
  bool Act(const std::function<Result<>()>& action);
  bool Click(ScreenPoint point, const std::function<void()>& before_pause = {});
  // Makes a canvas action from `from` down to `to`, learning the grid from it
  // while the grid is still being learned. Called for every drag and click of
  // the picture: the plain path wraps nothing.
  template <typename Action>
  void CanvasAction(ScreenPoint from, ScreenPoint to, Action&& action) {
    if (learns_grid_ && learning_.watching() && !ended_) {
      WatchCanvasAction(from, to, action);
    } else {
      action();
    }
  }
  void WatchCanvasAction(ScreenPoint from, ScreenPoint to, const std::function<bool()>& action);
  void SelectShownColour(const PaletteProbe& probe);

  const PictureModel& model_;
  RunControl& run_;
  const PassPoints& points_;
  PassWindows& windows_;
  platform::InputBackend& input_;
  const PassOptions& options_;
  platform::ScreenReader* screen_;
  const Editor& editor_;
  EditorColours colours_;
  const int32_t pause_ms_;
  const bool check_selection_;
  PicturePlacement placement_;
  EditorGridLearning learning_;
  const bool learns_grid_;
  bool palette_seen_ = false;  // the palette has shown once in this pass
  bool ended_ = false;
  std::optional<Error> halt_error_;
};

}  // namespace dotweaver
