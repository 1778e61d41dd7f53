#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <utility>

#include "core/pass/pointer_actions.h"
#include "platform/x11/x11_input.h"
#include "support/result_assertions.h"
#include "test_display.h"

namespace dotweaver::platform {
namespace {

using std::chrono::milliseconds;

// Actions whose events take a while (here a 20 ms wait between press and
// release, as a slow confirmation would) still start 50 ms apart. Real time,
// so the bounds leave room for a busy machine: paused after the action
// instead, the 20 actions would take 1.4 s.
TEST(X11PaceTest, ActionsStartAPauseApartHoweverLongTheirEventsTake) {
  TestDisplay display;
  ASSERT_TRUE(display.ok());
  TestWindow window(display, 100, 100, 300, 200);
  ASSERT_TRUE(window.shown());
  int origin_x = 0, origin_y = 0;
  window.Origin(origin_x, origin_y);
  auto opened = X11Input::Open();
  ASSERT_TRUE(opened.ok()) << opened.error().message;
  X11Input& input = *opened.value();

  constexpr int kActions = 20;
  const auto started = std::chrono::steady_clock::now();
  for (int i = 0; i < kActions; ++i) {
    ASSERT_TRUE(Succeeded(PinCursor(input, origin_x + 10 + i, origin_y + 20)));
    ASSERT_TRUE(Succeeded(input.LeftButtonDown()));
    std::this_thread::sleep_for(milliseconds(20));
    ASSERT_TRUE(Succeeded(input.LeftButtonUp()));
    input.Pause(kActionPauseMs);
  }
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_GE(took, milliseconds(kActions * kActionPauseMs));
  EXPECT_LT(took, milliseconds(kActions * kActionPauseMs * 110 / 100));
}

}  // namespace
}  // namespace dotweaver::platform
