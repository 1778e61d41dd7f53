#pragma once

#include <cstdint>

#include "core/picture_model.h"

namespace dotweaver {

// What a drawing pass that runs to its end with no key pressed does, counted
// from the model without driving anything.
struct PassFigures {
  int32_t palette_selections = 0;  // present colours; two clicks each, not in `clicks`
  int32_t clicks = 0;              // clicks of the column scans, one per vertical run
  int32_t drags = 0;               // one per vertical run of two pixels or more
  int64_t duration_ms = 0;         // the 50 ms pauses: 100 per selection, 50 per click or drag
};

PassFigures CountPassFigures(const PictureModel& model);

}  // namespace dotweaver
