#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/pass/pointer_actions.h"
#include "platform/x11/x11_input.h"
#include "support/result_assertions.h"
#include "test_display.h"

namespace dotweaver::platform {
namespace {

using Events = std::vector<std::string>;
constexpr auto kEventWait = std::chrono::seconds(3);

std::string At(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

class X11PointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display_.ok()) << "no X display";
    auto opened = X11Input::Open();
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    input_ = std::move(opened).value();
  }

  TestDisplay display_;
  std::unique_ptr<X11Input> input_;
};

// A window away from the root's top-left corner, so that the pointer can be
// parked outside it at (5, 5).
class X11WindowTest : public X11PointerTest {
 protected:
  void SetUp() override {
    X11PointerTest::SetUp();
    if (HasFatalFailure()) return;
    window_ = std::make_unique<TestWindow>(display_, 100, 100, 300, 200);
    ASSERT_TRUE(window_->shown());
    window_->Origin(origin_x_, origin_y_);
    display_.WarpPointer(5, 5);
    window_->Discard();
  }

  std::unique_ptr<TestWindow> window_;
  int origin_x_ = 0;
  int origin_y_ = 0;
};

struct WindowPoint {
  int x;
  int y;
};

class ClickTest : public X11WindowTest, public ::testing::WithParamInterface<WindowPoint> {};

TEST_P(ClickTest, PressAndReleaseLandOnThePointAndThePointerStaysThere) {
  const auto [x, y] = GetParam();
  EXPECT_TRUE(Succeeded(ClickAt(*input_, origin_x_ + x, origin_y_ + y)));

  const auto pointer = display_.Pointer();
  EXPECT_EQ(At(pointer.x, pointer.y), At(origin_x_ + x, origin_y_ + y));
  EXPECT_FALSE(pointer.button1);
  EXPECT_EQ(window_->EventsUntilRelease(kEventWait),
            (Events{"motion " + At(x, y), "press " + At(x, y), "release " + At(x, y)}));
}

INSTANTIATE_TEST_SUITE_P(Points, ClickTest,
                         ::testing::Values(WindowPoint{10, 20}, WindowPoint{0, 0},
                                           WindowPoint{299, 199}),
                         [](const auto& info) {
                           std::string name = "X";
                           name += std::to_string(info.param.x);
                           name += "Y";
                           name += std::to_string(info.param.y);
                           return name;
                         });

struct DragCase {
  int x;
  int y1;
  int y2;
};

class DragTest : public X11WindowTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTest, PressMovesAndReleasesAtTheRightPoints) {
  const auto [x, y1, y2] = GetParam();
  EXPECT_TRUE(Succeeded(DragVertical(*input_, origin_x_ + x, origin_y_ + y1, origin_y_ + y2)));

  Events expected{"motion " + At(x, y1), "press " + At(x, y1)};
  if (y2 != y1) expected.push_back("motion " + At(x, y2));
  expected.push_back("release " + At(x, y2));
  EXPECT_EQ(window_->EventsUntilRelease(kEventWait), expected);
  const auto pointer = display_.Pointer();
  EXPECT_EQ(At(pointer.x, pointer.y), At(origin_x_ + x, origin_y_ + y2));
}

INSTANTIATE_TEST_SUITE_P(Drags, DragTest,
                         ::testing::Values(DragCase{40, 10, 150},  // downwards
                                           DragCase{41, 150, 10},  // upwards
                                           DragCase{42, 60, 60}),  // a click in effect
                         [](const auto& info) {
                           return "From" + std::to_string(info.param.y1) + "To" +
                                  std::to_string(info.param.y2);
                         });

TEST_F(X11WindowTest, DestroyingTheBackendReleasesAHeldButton) {
  ASSERT_TRUE(Succeeded(
      input_->ConfinePointer({origin_x_ + 30, origin_y_ + 40, origin_x_ + 31, origin_y_ + 41})));
  ASSERT_TRUE(Succeeded(input_->LeftButtonDown()));
  ASSERT_TRUE(display_.Pointer().button1);

  input_.reset();

  EXPECT_FALSE(display_.Pointer().button1);
  EXPECT_EQ(window_->EventsUntilRelease(kEventWait),
            (Events{"motion 30,40", "press 30,40", "release 30,40"}));
}

}  // namespace
}  // namespace dotweaver::platform
