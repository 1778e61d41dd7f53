#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <utility>

namespace dotweaver::platform {

// Where ActionPace takes the time from and how it waits; tests replace both
// with a virtual clock.
struct PaceTiming {
  using Clock = std::chrono::steady_clock;
  std::function<Clock::time_point()> now = [] { return Clock::now(); };
  std::function<void(Clock::time_point)> sleep_until = [](Clock::time_point until) {
    std::this_thread::sleep_until(until);
  };
};

// The pace of pointer actions. Pause(d) returns `d` after the action began:
// the first call for an event since the previous Pause (or since
// construction). The time an action spends asking the server where things
// are, sending its events and waiting for their confirmation therefore comes
// out of its pause instead of adding to it, and actions start every `d`
// however busy the server is; with no event since then it waits the whole `d`
// from now. An action longer than `d` is followed by no wait.
class ActionPace {
 public:
  using Clock = PaceTiming::Clock;

  explicit ActionPace(PaceTiming timing = {}) : timing_(std::move(timing)) {}

  // Call as work on an event begins; only the first call after a Pause reads
  // the clock.
  void ActionStep() {
    if (!first_event_) first_event_ = timing_.now();
  }

  void Pause(std::chrono::milliseconds pause);

 private:
  PaceTiming timing_;
  std::optional<Clock::time_point> first_event_;
};

}  // namespace dotweaver::platform
