#include "platform/shared/action_pace.h"

namespace dotweaver::platform {

void ActionPace::Pause(std::chrono::milliseconds pause) {
  const Clock::time_point start = first_event_.value_or(timing_.now());
  first_event_.reset();
  const Clock::time_point until = start + pause;
  if (until > timing_.now()) timing_.sleep_until(until);
}

}  // namespace dotweaver::platform
