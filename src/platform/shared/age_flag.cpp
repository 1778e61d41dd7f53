#include "platform/shared/age_flag.h"

namespace dotweaver::platform {

AgeFlag::AgeFlag(std::chrono::microseconds max_age)
    : max_age_(max_age), thread_([this] { Run(); }) {}

AgeFlag::~AgeFlag() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void AgeFlag::Restart() {
  expired_.store(false, std::memory_order_relaxed);
  // Taking the lock orders the store before the thread's check, so the
  // notification cannot be lost.
  { std::lock_guard lock(mutex_); }
  wake_.notify_one();
}

void AgeFlag::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !expired_.load(std::memory_order_relaxed); });
    if (wake_.wait_for(lock, max_age_, [this] { return stopping_; })) return;
    expired_.store(true, std::memory_order_relaxed);
  }
}

}  // namespace dotweaver::platform
