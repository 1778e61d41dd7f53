#pragma once

#include <cstdint>

#include "core/model/picture_model.h"
#include "core/pass/pointer_actions.h"

namespace dotweaver {

// What a drawing pass that runs to its end with no key pressed does, counted
// from the model without driving anything.
struct PassFigures {
  // Present colours; two clicks each (one for an editor whose colours are
  // always shown), not in `clicks`.
  int32_t palette_selections = 0;
  int32_t clicks = 0;  // clicks of the column scans, one per vertical run
  int32_t drags = 0;   // one per vertical run of two pixels or more
  // The pauses of the pace (or of the editor's own pause when it is longer):
  // one per selection click, one per click or drag (at the original 50 ms,
  // 100 per selection and 50 per click or drag). The waits of a palette
  // check, which depend on the editor, are not in it.
  int64_t duration_ms = 0;
};

PassFigures CountPassFigures(const PictureModel& model, int32_t pause_ms = kActionPauseMs);

}  // namespace dotweaver
