#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace dotweaver::platform {

// Tells a hot loop that a reading has outlived `max_age`, at the cost of one
// relaxed atomic load per question instead of a clock read. A thread of its
// own raises the flag `max_age` after each Restart() and then sleeps until the
// next Restart(), so an idle program gets no wake-ups. Expired from the start.
// Expired() and Restart() belong to one thread; the flag may be raised up to
// a scheduling delay late.
class AgeFlag {
 public:
  explicit AgeFlag(std::chrono::microseconds max_age);
  ~AgeFlag();
  AgeFlag(const AgeFlag&) = delete;
  AgeFlag& operator=(const AgeFlag&) = delete;

  bool Expired() const { return expired_.load(std::memory_order_relaxed); }
  // Call right after taking a fresh reading.
  void Restart();

 private:
  void Run();

  const std::chrono::microseconds max_age_;
  std::atomic<bool> expired_{true};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;  // guarded by mutex_
  std::thread thread_;
};

}  // namespace dotweaver::platform
