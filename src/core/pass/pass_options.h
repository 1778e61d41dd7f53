#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/pass/pointer_actions.h"
#include "core/pass/screen_geometry.h"

namespace dotweaver {

// The named paces of a pass: the pause after every click or drag. Every event
// is still confirmed by the desktop at any pace; only the wait after it
// shrinks.
enum class Pace {
  kOriginal,  // 50 ms, the pace every pass had before paces could be chosen
  kFast,      // 5 ms
  kFastest,   // no pause at all
};

inline constexpr int32_t kFastPauseMs = 5;

int32_t PauseOf(Pace pace);
// "original", "fast", "fastest": the names for command lines and settings.
const char* PaceName(Pace pace);
std::optional<Pace> PaceNamed(std::string_view name);

// How a drawing pass runs. The defaults make the pass every earlier version
// made, action for action.
struct PassOptions {
  int32_t pause_ms = kActionPauseMs;  // after every click or drag, >= 0
  // After a pass that ran to its end, read the picture back from the screen
  // and redraw the pixels that came out wrong (see RunDrawingPass).
  bool verify = false;
  // The display scale the editor is drawn at (see screen_geometry.h). At a
  // fractional one, options that read the screen also learn the editor's
  // pixel grid from it (EditorGridLearning).
  DisplayScale scale{};
  friend bool operator==(const PassOptions&, const PassOptions&) = default;
};

// Whether each colour selection waits for the palette to show the colour's
// cell before clicking it: at every pace but the original one, and whenever
// the picture is verified. Off at the original pace, where the 50 ms pause
// has always left the palette time to open.
bool ChecksPaletteSelection(const PassOptions& options);

}  // namespace dotweaver
