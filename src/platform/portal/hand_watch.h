#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>

#include "platform/input_backend.h"
#include "platform/portal/stream_frames.h"

namespace dotweaver::platform {

// Tells the user's own hand on the mouse from this program's motions, by
// the cursor positions the desktop reports in the screen stream. A report
// lags the motion it shows, so a position counts as this program's when it
// lies within the tolerance of any point sent in the last moments, not only
// of the last one.
class HandWatch {
 public:
  using Clock = std::chrono::steady_clock;

  // `tolerance`: how far, in pixels along either axis, a reported cursor may
  // lie from a point sent and still be that point.
  explicit HandWatch(int32_t tolerance = 4) : tolerance_(tolerance) {}

  // From now on only reports newer than `latest` (the latest report now;
  // nothing before the first) are looked at, and the hand is unseen until
  // one of them shows it. Where `latest` shows the cursor counts as a point
  // just sent: the screen a pass begins to change brings frames that report
  // the cursor still resting there, after the arming.
  void Arm(const std::optional<CursorSample>& latest, Clock::time_point now);
  void Disarm() { armed_ = false; }
  // A point (stream pixels) this program has just put the pointer on.
  void Sent(ScreenPoint point, Clock::time_point now);
  // True, once, when `cursor` is a report newer than the arming and lies
  // beyond the tolerance of every point sent lately. Then disarmed.
  bool Moved(const std::optional<CursorSample>& cursor, Clock::time_point now);

 private:
  struct SentPoint {
    ScreenPoint point;
    Clock::time_point at;
  };
  // A busy machine has been seen to bring a report more than 400 ms late;
  // a pause the hand did not make costs the user a continue.
  static constexpr size_t kKept = 1024;
  static constexpr std::chrono::milliseconds kLag{2000};

  bool Near(ScreenPoint a, ScreenPoint b) const;

  int32_t tolerance_;
  bool armed_ = false;
  uint64_t armed_after_ = 0;
  std::deque<SentPoint> sent_;
};

}  // namespace dotweaver::platform
