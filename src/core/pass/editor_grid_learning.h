#pragma once

#include <cstdint>
#include <functional>

#include "base/result.h"
#include "core/pass/editor_pixel_grid.h"
#include "platform/input_backend.h"
#include "platform/screen_reader.h"

namespace dotweaver {

// How the editor's pixel grid came out in a pass.
enum class EditorGridOutcome : uint8_t {
  kNotNeeded,   // a whole scale, or no screen to read: the rule without the screen
  kLearned,     // both axes learned: every pixel at the middle of its editor pixel
  kNotLearned,  // a fractional scale whose grid the screen did not show: the rule
                // without the screen, which may put two pixels into one editor pixel
};

// Canvas actions watched before a pass gives up learning the grid, and how
// long each watch waits for the editor to show what the action painted.
inline constexpr int32_t kGridLearningActions = 24;
inline constexpr int32_t kGridWaitMs = 100;
inline constexpr int32_t kGridWaitStepMs = 4;

// Learns the editor's pixel grid at a fractional scale from the first canvas
// actions of a pass, watching the device pixels each one changes:
// - shown crisp, its painted editor pixels show as runs of device pixels of
//   the new colour whose ends are editor pixel boundaries, by the pointer's
//   rule (a device pixel's left edge) or by a pixelated canvas's (its
//   centre);
// - shown smoothed, as blends with no bounds, but the change's weight (how
//   far each device pixel moved to the new colour) is centred on the
//   painted editor pixels' middle, which tells the phase from one isolated
//   click; a change next to other colours teaches nothing.
// The phases every change seen allows are kept, for each way of showing,
// until each axis is known (AxisPhases::learned). A change that reaches the
// edge of what is read (a brush wider than the editor's) or an action that
// changed nothing (a colour the canvas already had there) teaches nothing.
// The editor's brush must paint the editor's brush size (the placement's):
// one editor pixel for the default editor, the thinnest brush, which the
// main window asks for. A wider one fits no phase, and the learning gives up.
// Gives up when kGridLearningActions have been watched, or when no phase
// fits what was seen (an editor zoomed to another scale).
class EditorGridLearning {
 public:
  explicit EditorGridLearning(PicturePlacement& placement);

  // Whether actions are still watched.
  bool watching() const { return outcome_ == EditorGridOutcome::kNotLearned && !given_up_; }
  EditorGridOutcome outcome() const { return outcome_; }

  // Makes `action`, a click at `from` or a drag from `from` down to `to`
  // (same x), reading the screen around it before and after; learns what the
  // run it painted teaches and updates the placement. Returns `action`'s
  // result (false: nothing was watched), or an error when the screen cannot
  // be read.
  Result<bool> Watch(platform::ScreenReader& screen, platform::InputBackend& input,
                     platform::ScreenPoint from, platform::ScreenPoint to,
                     const std::function<bool()>& action);

 private:
  void Learn(const platform::ScreenImage& before, const platform::ScreenImage& after,
             platform::ScreenPoint from, platform::ScreenPoint to);

  PicturePlacement& placement_;
  EditorGridOutcome outcome_;
  AxisPhases x_;
  AxisPhases y_;
  int32_t watched_ = 0;
  bool given_up_ = false;
};

}  // namespace dotweaver
