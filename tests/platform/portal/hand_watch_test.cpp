#include "platform/portal/hand_watch.h"

#include <gtest/gtest.h>

namespace dotweaver::platform {
namespace {

using namespace std::chrono_literals;
using Clock = HandWatch::Clock;

CursorSample Report(int32_t x, int32_t y, uint64_t sequence) { return {{x, y}, sequence}; }

TEST(HandWatch, SeesOnlyReportsAfterArming) {
  HandWatch watch;
  const Clock::time_point t0{};
  EXPECT_FALSE(watch.Moved(Report(500, 500, 3), t0)) << "not armed";
  watch.Arm(Report(20, 20, 3), t0);
  EXPECT_FALSE(watch.Moved(Report(500, 500, 3), t0)) << "the report from before the pass";
  EXPECT_TRUE(watch.Moved(Report(500, 500, 4), t0));
  EXPECT_FALSE(watch.Moved(Report(600, 600, 5), t0)) << "once, then disarmed";
}

TEST(HandWatch, LateReportsOfRecentPointsAreOurs) {
  HandWatch watch;
  const Clock::time_point t0{};
  watch.Arm(std::nullopt, t0);
  watch.Sent({100, 100}, t0);
  watch.Sent({100, 300}, t0 + 1ms);
  watch.Sent({200, 50}, t0 + 2ms);
  // A report lagging two motions behind, and one a few pixels off.
  EXPECT_FALSE(watch.Moved(Report(100, 100, 1), t0 + 20ms));
  EXPECT_FALSE(watch.Moved(Report(203, 46, 2), t0 + 20ms));
  EXPECT_TRUE(watch.Moved(Report(205, 50, 3), t0 + 20ms)) << "beyond the tolerance";
}

TEST(HandWatch, OldPointsStopCountingButTheLastStays) {
  HandWatch watch;
  const Clock::time_point t0{};
  watch.Arm(std::nullopt, t0);
  watch.Sent({10, 10}, t0);
  watch.Sent({900, 900}, t0 + 1ms);
  EXPECT_FALSE(watch.Moved(Report(900, 900, 1), t0 + 10s)) << "the pointer rests where it was sent";
  EXPECT_TRUE(watch.Moved(Report(10, 10, 2), t0 + 10s)) << "long gone: the hand took it back";
}

TEST(HandWatch, TheCursorWhereThePassFoundItIsNotTheHand) {
  HandWatch watch;
  const Clock::time_point t0{};
  // The user clicked the start button at (300, 800); the pass's first
  // motions go to the editor, and a frame of the changing screen then
  // reports the cursor still at the button.
  watch.Arm(Report(300, 800, 7), t0);
  watch.Sent({60, 400}, t0 + 5ms);
  watch.Sent({60, 200}, t0 + 60ms);
  EXPECT_FALSE(watch.Moved(Report(300, 800, 8), t0 + 100ms));
  EXPECT_FALSE(watch.Moved(Report(60, 200, 9), t0 + 120ms));
  EXPECT_TRUE(watch.Moved(Report(700, 100, 10), t0 + 150ms)) << "the hand moved it";
}

}  // namespace
}  // namespace dotweaver::platform
