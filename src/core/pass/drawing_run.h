#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/pass/pass_options.h"
#include "core/pass/pass_report.h"
#include "core/model/picture_model.h"
#include "base/result.h"
#include "core/pass/run_control.h"
#include "platform/input_backend.h"
#include "platform/screen_reader.h"

namespace dotweaver {

using platform::ScreenPoint;
using platform::ScreenRect;

// What a drawing pass needs from the windows, free of any toolkit. Each front
// end implements it; tests fake it.
class PassWindows {
 public:
  virtual ~PassWindows() = default;
  // Screen positions of the top-left client pixel of the picture window and
  // of the crosshair window, read from the window system at the moment of the
  // call: where they really stand, whatever moved them.
  virtual ScreenPoint PictureWindowPosition() = 0;
  virtual ScreenPoint CrosshairWindowPosition() = 0;
  // Hides the crosshair window, then the picture window, and returns once
  // both are gone from the screen, so no click of the pass can land on them.
  // Fails with kOverlaysNotHidden when they are not gone in time; both are
  // then shown again where they stood.
  virtual Result<> HideOverlays() = 0;
  // Sets the progress text and shows it on the screen at once.
  virtual void ShowProgress(const std::string& text) = 0;
  // Where this program's main window stands on the screen, frame included,
  // when it is shown: a check of the drawn picture does not count what lies
  // under it.
  virtual std::optional<ScreenRect> MainWindowRect() { return std::nullopt; }
};

// The palette anchor lies this many pixels right of and below the crosshair
// window's top-left corner: the centre of its 31 by 31 crosshair.
inline constexpr int32_t kCrosshairCentre = 15;

// The points a pass takes from the overlay windows; they keep their values
// after the pass.
struct PassPoints {
  ScreenPoint picture_origin;  // the picture's pixel (0, 0)
  ScreenPoint palette_anchor;  // the colour button: crosshair window + (15, 15)
};

// One drawing pass over the model's current picture. Returns when the pass
// is over: run to its end, stopped, paused, or ended by an action the desktop
// did not confirm (the error then tells why; `run` holds kFailed and the
// resume point). When the overlays cannot be hidden the pass does not begin:
// nothing is drawn and nothing in `run` or `points` changes.
Result<> RunDrawingPass(const PictureModel& model, RunControl& run, PassPoints& points,
                        PassWindows& windows, platform::InputBackend& input);

// The same pass with `options` (the one above is this one with the defaults).
//
// At any pace, the hot keys are polled as often. When the options check the
// palette selection (ChecksPaletteSelection), each selection clicks the
// colour button, waits until `screen` shows the palette where the crosshair
// says (the colour's cell and the one beside it), clicks the cell, and waits
// until the palette closes, clicking the cell again while it stays open (see
// palette_check.h for the attempts and the waits; keys are polled during
// the waits too). A palette that never shows stops the pass before it draws
// in that colour: `run` as after Esc, kPaletteNotFound.
//
// With `options.verify`, a pass that runs to its end (kGo) reads the picture
// back: a pixel is right when its screen colour reduces to its palette index.
// The wrong ones are drawn again, colour by colour in ascending order with
// the same selection and the same run rule, and the picture checked again,
// for up to kRepairRounds rounds; pixels under MainWindowRect are neither
// counted nor drawn. Esc and F2 act during the repair as during the drawing
// (a paused repair resumes as a pass that draws nothing and checks again).
// What the check found comes back in the report; a screen that cannot be
// read stops the pass with kScreenNotRead.
//
// Options that read the screen need `screen`; without it the pass does not
// begin (kScreenNotRead) and nothing changes.
Result<PassReport> RunDrawingPass(const PictureModel& model, RunControl& run, PassPoints& points,
                                  PassWindows& windows, platform::InputBackend& input,
                                  const PassOptions& options, platform::ScreenReader* screen);

// The progress text shown while clicking pixel number `count` of `total`.
std::string ProgressText(int32_t count, int32_t total);

}  // namespace dotweaver
