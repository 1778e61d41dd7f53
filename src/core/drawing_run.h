#pragma once

#include <cstdint>
#include <string>

#include "core/picture_model.h"
#include "core/run_control.h"
#include "platform/input_backend.h"

namespace dotweaver {

struct ScreenPoint {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// What a drawing pass needs from the windows, free of any toolkit. The Qt
// main window implements it; tests fake it.
class PassWindows {
 public:
  virtual ~PassWindows() = default;
  // Screen positions (Left, Top) of the picture window and the crosshair
  // window, where they really stand on the screen.
  virtual ScreenPoint PictureWindowPosition() = 0;
  virtual ScreenPoint CrosshairWindowPosition() = 0;
  // Hides the crosshair window, then the picture window; returns only once
  // both are gone from the screen, so no click of the pass can land on them.
  virtual void HideOverlays() = 0;
  // Sets the progress label and shows it on the screen at once.
  virtual void ShowProgress(const std::string& text) = 0;
};

// The palette anchor lies this many pixels right of and below the crosshair
// window's top-left corner: the centre of its 31 by 31 crosshair.
inline constexpr int32_t kCrosshairCentre = 15;

// The points a pass takes from the overlay windows; they keep their values
// after the pass.
struct PassPoints {
  ScreenPoint picture_origin;  // PictureOrigin
  ScreenPoint palette_anchor;  // PaletteAnchor: crosshair window + (15, 15)
};

// One drawing pass over the model's current picture. Returns when the pass
// is over (run to its end, stopped or paused).
void RunDrawingPass(const PictureModel& model, RunControl& run, PassPoints& points,
                    PassWindows& windows, platform::InputBackend& input);

// The progress text shown while clicking pixel number `count` of `total`.
std::string ProgressText(int32_t count, int32_t total);

}  // namespace dotweaver
