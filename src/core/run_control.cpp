// Placeholder until run control lands.
#include "core/run_control.h"

namespace dotweaver {
void PollHotKeys(RunControl&, platform::InputBackend&) {}
void ApplyInterruptRule(RunControl&) {}
}  // namespace dotweaver
