#pragma once

#include <cstdint>

#include "core/pass/pass_actions.h"
#include "core/pass/pass_report.h"

namespace dotweaver {

// Checks of the drawn picture after a pass, each but the first after a
// repair round.
inline constexpr int32_t kRepairRounds = 3;
// The wait before each check, so that the editor shows the last strokes.
inline constexpr int32_t kCheckSettleMs = 100;

// The check and repair that follow a pass that ran to its end (see
// RunDrawingPass). Draws through `actions`, whose screen it reads; a screen
// that cannot be read halts the pass with the reader's error.
PassReport VerifyAndRepair(PassActions& actions);

}  // namespace dotweaver
