#pragma once

#include <cstdint>
#include <string>

#include "platform/input_backend.h"

namespace dotweaver {

// Run-state words, compared as whole, case-sensitive strings.
inline constexpr const char* kRunGo = "Go";
inline constexpr const char* kRunPause = "Pause";
inline constexpr const char* kRunStop = "Stop";

// State of the drawing pass that lives between passes.
struct RunControl {
  std::string run_state;   // RunState: empty until the first pass
  int32_t pixels_done = 0;  // PixelsDone
  int32_t resume_at = 0;    // ResumeAt
};

// Esc sets "Stop"; then F2 held without Ctrl sets "Pause" (Ctrl is asked only
// when F2 is held). Never sets "Go", never touches the counters.
void PollHotKeys(RunControl& run, platform::InputBackend& input);

// At a check point that finds run_state other than "Go": a pause keeps the
// count reached as the resume point, a stop clears it.
void ApplyInterruptRule(RunControl& run);

}  // namespace dotweaver
