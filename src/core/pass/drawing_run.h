#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/result.h"
#include "core/model/picture_model.h"
#include "core/pass/pass_options.h"
#include "core/pass/pass_report.h"
#include "core/pass/pass_windows.h"
#include "core/pass/run_control.h"
#include "platform/input_backend.h"
#include "platform/screen_reader.h"

namespace dotweaver {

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
