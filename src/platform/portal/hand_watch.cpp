#include "platform/portal/hand_watch.h"

#include <algorithm>
#include <cstdlib>

namespace dotweaver::platform {

void HandWatch::Arm(const std::optional<CursorSample>& latest, Clock::time_point now) {
  armed_ = true;
  armed_after_ = latest ? latest->sequence : 0;
  if (latest) Sent(latest->position, now);
}

void HandWatch::Sent(ScreenPoint point, Clock::time_point now) {
  sent_.push_back({point, now});
  // The last point stays whatever its age: the cursor rests there.
  while (sent_.size() > kKept || (sent_.size() > 1 && now - sent_.front().at > kLag)) {
    sent_.pop_front();
  }
}

bool HandWatch::Near(ScreenPoint a, ScreenPoint b) const {
  return std::abs(int64_t{a.x} - b.x) <= tolerance_ && std::abs(int64_t{a.y} - b.y) <= tolerance_;
}

bool HandWatch::Moved(const std::optional<CursorSample>& cursor, Clock::time_point now) {
  if (!armed_ || !cursor || cursor->sequence <= armed_after_) return false;
  while (sent_.size() > 1 && now - sent_.front().at > kLag) sent_.pop_front();
  const bool ours = std::any_of(sent_.begin(), sent_.end(), [&](const SentPoint& sent) {
    return Near(sent.point, cursor->position);
  });
  if (ours) return false;
  armed_ = false;
  return true;
}

}  // namespace dotweaver::platform
