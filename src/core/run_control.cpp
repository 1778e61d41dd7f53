#include "core/run_control.h"

namespace dotweaver {

using platform::Key;

void PollHotKeys(RunControl& run, platform::InputBackend& input) {
  if (input.IsKeyHeld(Key::Escape)) run.run_state = kRunStop;
  // Asked last, so a pause wins over a stop seen at the same poll.
  if (input.IsKeyHeld(Key::F2) && !input.IsKeyHeld(Key::Control)) run.run_state = kRunPause;
}

void ApplyInterruptRule(RunControl& run) {
  if (run.run_state == kRunPause) {
    run.resume_at = run.pixels_done;
  } else if (run.run_state == kRunStop) {
    run.resume_at = 0;
  }
}

}  // namespace dotweaver
