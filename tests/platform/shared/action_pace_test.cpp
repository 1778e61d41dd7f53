#include "platform/shared/action_pace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace dotweaver::platform {
namespace {

using std::chrono::milliseconds;

// ActionPace on a virtual clock that only moves when told to or when the
// pace sleeps.
class ActionPaceTest : public ::testing::Test {
 protected:
  ActionPaceTest()
      : pace_({.now = [this] { return now_; },
               .sleep_until =
                   [this](ActionPace::Clock::time_point until) { now_ = std::max(now_, until); }}) {
  }

  void Advance(int ms) { now_ += milliseconds(ms); }
  int64_t Now() const { return std::chrono::duration_cast<milliseconds>(now_ - start_).count(); }

  const ActionPace::Clock::time_point start_{std::chrono::hours(1)};
  ActionPace::Clock::time_point now_ = start_;
  ActionPace pace_;
};

TEST_F(ActionPaceTest, WithNoEventSinceThePreviousPauseWaitsTheWholePause) {
  Advance(7);
  pace_.Pause(milliseconds(50));
  EXPECT_EQ(Now(), 57);
  pace_.Pause(milliseconds(50));
  EXPECT_EQ(Now(), 107);
}

TEST_F(ActionPaceTest, CountsFromTheFirstEventSinceThePreviousPause) {
  Advance(3);
  pace_.ActionStep();  // the action starts at 3
  Advance(10);
  pace_.ActionStep();
  Advance(20);
  pace_.Pause(milliseconds(50));
  EXPECT_EQ(Now(), 53);

  Advance(2);
  pace_.ActionStep();  // the next one at 55
  Advance(4);
  pace_.Pause(milliseconds(50));
  EXPECT_EQ(Now(), 105);
}

TEST_F(ActionPaceTest, AnActionLongerThanThePauseIsFollowedByNoWait) {
  pace_.ActionStep();
  Advance(80);
  pace_.Pause(milliseconds(50));
  EXPECT_EQ(Now(), 80);
}

}  // namespace
}  // namespace dotweaver::platform
