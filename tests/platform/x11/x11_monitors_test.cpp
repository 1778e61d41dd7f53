#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/pass/pointer_actions.h"
#include "platform/x11/x11_input.h"
#include "support/result_assertions.h"
#include "test_display.h"
#include "test_randr.h"

namespace dotweaver::platform {
namespace {

using Events = std::vector<std::string>;
constexpr auto kEventWait = std::chrono::seconds(3);

// Two monitors side by side on with_xvfb's 1280 by 1024 root: "left" covers
// root x 0 to 399, the primary "main" root (400, 100) to (1199, 699). Screen
// coordinates start at main's top-left, so left's pixels have negative x.
constexpr int kMainX = 400;
constexpr int kMainY = 100;
constexpr int kMainWidth = 800;
constexpr int kMainHeight = 600;

std::string At(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

class MonitorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display_.ok());
    monitors_ = std::make_unique<TestMonitors>(
        display_,
        std::vector<MonitorSpec>{{"left", 0, 0, kMainX, 1024, false},
                                 {"main", kMainX, kMainY, kMainWidth, kMainHeight, true}});
    auto opened = X11Input::Open();
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    input_ = std::move(opened).value();
  }

  TestDisplay display_;
  std::unique_ptr<TestMonitors> monitors_;
  std::unique_ptr<X11Input> input_;
};

TEST_F(MonitorsTest, ThePrimaryMonitorIsTheScreen) {
  EXPECT_EQ(input_->PrimaryScreenOrigin(), (ScreenPoint{kMainX, kMainY}));
  EXPECT_EQ(input_->PrimaryScreenSize(), (ScreenSize{kMainWidth, kMainHeight}));
}

struct MonitorWindow {
  const char* name;
  int root_x;  // where the window is asked for
  int root_y;
};

class MonitorClickTest : public MonitorsTest,
                         public ::testing::WithParamInterface<MonitorWindow> {};

// The click lands on the root pixel the screen point names, then the pointer
// is brought onto the primary monitor's nearest pixel.
TEST_P(MonitorClickTest, LandsOnItsRootPixelAndLeavesThePointerOnThePrimaryMonitor) {
  TestWindow window(display_, GetParam().root_x, GetParam().root_y, 200, 150);
  ASSERT_TRUE(window.shown());
  int origin_x = 0, origin_y = 0;
  window.Origin(origin_x, origin_y);
  display_.WarpPointer(5, 5);
  window.Discard();

  const int root_x = origin_x + 10;
  const int root_y = origin_y + 20;
  EXPECT_TRUE(Succeeded(ClickAt(*input_, root_x - kMainX, root_y - kMainY)));

  EXPECT_EQ(window.EventsUntilRelease(kEventWait),
            (Events{"motion 10,20", "press 10,20", "release 10,20"}));
  const auto pointer = display_.Pointer();
  EXPECT_EQ(At(pointer.x, pointer.y), At(std::clamp(root_x, kMainX, kMainX + kMainWidth - 1),
                                         std::clamp(root_y, kMainY, kMainY + kMainHeight - 1)));
}

INSTANTIATE_TEST_SUITE_P(Monitors, MonitorClickTest,
                         ::testing::Values(MonitorWindow{"OnThePrimary", 600, 300},
                                           MonitorWindow{"LeftOfThePrimary", 50, 400}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MonitorConfineCase {
  const char* name;
  int start_x;  // root pixels
  int start_y;
  ScreenRect rect;  // screen coordinates
  int expected_x;   // root pixels
  int expected_y;
};

class MonitorConfineTest : public MonitorsTest,
                           public ::testing::WithParamInterface<MonitorConfineCase> {};

TEST_P(MonitorConfineTest, PutsThePointerOnTheRootPixel) {
  const MonitorConfineCase& c = GetParam();
  display_.WarpPointer(c.start_x, c.start_y);
  EXPECT_TRUE(Succeeded(input_->ConfinePointer(c.rect)));
  const auto pointer = display_.Pointer();
  EXPECT_EQ(At(pointer.x, pointer.y), At(c.expected_x, c.expected_y));
}

constexpr ScreenRect kPrimaryScreen{0, 0, kMainWidth, kMainHeight};

INSTANTIATE_TEST_SUITE_P(
    Rects, MonitorConfineTest,
    ::testing::Values(
        MonitorConfineCase{"OnThePrimary", 700, 400, {20, 30, 21, 31}, 420, 130},
        MonitorConfineCase{"OnTheLeftMonitor", 700, 400, {-390, 500, -389, 501}, 10, 600},
        MonitorConfineCase{"AboveThePrimary", 700, 400, {5, -100, 6, -99}, 405, 0},
        MonitorConfineCase{"BeyondTheRoot", 700, 400, {-5000, 5000, -4999, 5001}, 0, 1023},
        MonitorConfineCase{"PrimaryScreenKeepsAPointerOnIt", 700, 400, kPrimaryScreen, 700, 400},
        MonitorConfineCase{"PrimaryScreenFromTheLeftMonitor", 30, 50, kPrimaryScreen, 400, 100},
        MonitorConfineCase{"PrimaryScreenFromBelowIt", 900, 1000, kPrimaryScreen, 900, 699}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dotweaver::platform
