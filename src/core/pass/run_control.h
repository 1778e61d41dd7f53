#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/result.h"
#include "platform/input_backend.h"

namespace dotweaver {

enum class RunState {
  kNone,    // no pass since the program started
  kGo,      // drawing, or the last pass ran to its end
  kPause,   // F2: the next pass may resume where this one was
  kStop,    // Esc: the next pass draws from the start
  kFailed,  // the desktop did not confirm an action: stopped, with a reason
};

// The run state as shown to people and tools: "", "Go", "Pause", "Stop"; a
// failure shows as "Stop".
const char* RunStateWord(RunState state);

// State of the drawing pass that lives between passes.
struct RunControl {
  RunState state = RunState::kNone;
  int32_t pixels_done = 0;  // pixels the current (or last) pass has counted
  int32_t resume_at = 0;    // a drawing action is made only from this count on
  // Set with kFailed: why, and the count before the action that failed, from
  // which a resume draws again.
  std::optional<Error> failure{};
  int32_t failed_at = 0;
};

// Esc sets kStop; then F2 held without Ctrl sets kPause (Ctrl is asked only
// when F2 is held). Never sets kGo, never touches the counters.
void PollHotKeys(RunControl& run, platform::InputBackend& input);

// The hot keys that can act once a pass that left `state` has ended: the
// resume gesture after a pause or a failure, none otherwise.
platform::HotKeys HotKeysBetweenPasses(RunState state);

// At a check point that finds the state other than kGo: a pause keeps the
// count reached as the resume point, a stop clears it, a failure keeps the
// count before the action that failed.
void ApplyInterruptRule(RunControl& run);

// Records that an action the pass made failed. A stop or pause already seen
// stays in force; otherwise the pass ends at its next check point.
void RecordFailure(RunControl& run, Error error, int32_t count_before_action);

}  // namespace dotweaver
