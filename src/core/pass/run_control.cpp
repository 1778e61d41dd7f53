#include "core/pass/run_control.h"

namespace dotweaver {

using platform::Key;

const char* RunStateWord(RunState state) {
  switch (state) {
    case RunState::kNone:
      return "";
    case RunState::kGo:
      return "Go";
    case RunState::kPause:
      return "Pause";
    case RunState::kStop:
    case RunState::kFailed:
      return "Stop";
  }
  return "";
}

void PollHotKeys(RunControl& run, platform::InputBackend& input) {
  if (input.IsKeyHeld(Key::Escape)) run.state = RunState::kStop;
  // Asked last, so a pause wins over a stop seen at the same poll.
  if (input.IsKeyHeld(Key::F2) && !input.IsKeyHeld(Key::Control)) run.state = RunState::kPause;
}

platform::HotKeys HotKeysBetweenPasses(RunState state) {
  const bool resumable = state == RunState::kPause || state == RunState::kFailed;
  return resumable ? platform::HotKeys::kResume : platform::HotKeys::kNone;
}

void ApplyInterruptRule(RunControl& run) {
  switch (run.state) {
    case RunState::kPause:
      run.resume_at = run.pixels_done;
      break;
    case RunState::kStop:
      run.resume_at = 0;
      break;
    case RunState::kFailed:
      run.resume_at = run.failed_at;
      break;
    case RunState::kNone:
    case RunState::kGo:
      break;
  }
}

void RecordFailure(RunControl& run, Error error, int32_t count_before_action) {
  if (run.state != RunState::kGo) return;
  run.state = RunState::kFailed;
  run.failure = std::move(error);
  run.failed_at = count_before_action;
}

}  // namespace dotweaver
