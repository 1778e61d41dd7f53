#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "core/pass/pointer_actions.h"
#include "platform/x11/x11_input.h"
#include "support/result_assertions.h"
#include "test_display.h"
#include "test_other_clients.h"
#include "test_randr.h"

namespace dotweaver::platform {
namespace {

// Long enough for any event the server lets through, short enough to keep
// the failures quick.
constexpr std::chrono::milliseconds kShortConfirm{200};

const Error kButtonError{
    ErrorCause::kButtonNotConfirmed,
    "Кнопка мыши не приняла нужное положение: возможно, вы держите её нажатой. Рисование "
    "остановлено; Ctrl+F2 продолжит с этого места."};

// A window for the actions to land on, the pointer parked away from it, and
// a backend whose confirmations give up after kShortConfirm.
class ConfirmFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display_.ok());
    auto opened = X11Input::Open({.confirm_timeout = kShortConfirm});
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    input_ = std::move(opened).value();
    window_ = std::make_unique<TestWindow>(display_, 100, 100, 300, 200);
    ASSERT_TRUE(window_->shown());
    window_->Origin(origin_x_, origin_y_);
    display_.WarpPointer(5, 5);
  }

  // Whether button 1 comes up within a second (events held back by a grab
  // arrive once it ends).
  bool ButtonComesUp() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (display_.Pointer().button1) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  TestDisplay display_;
  std::unique_ptr<X11Input> input_;
  std::unique_ptr<TestWindow> window_;
  int origin_x_ = 0;
  int origin_y_ = 0;
};

TEST_F(ConfirmFailureTest, AClickWhileTheUserHoldsTheButtonFailsAtTheRelease) {
  HeldMouseButton held(display_);
  ASSERT_TRUE(held.ok());
  ASSERT_TRUE(display_.Pointer().button1);

  const Result<> clicked = ClickAt(*input_, origin_x_ + 10, origin_y_ + 20);
  ASSERT_FALSE(clicked.ok());
  EXPECT_EQ(clicked.error(), kButtonError);

  // Nothing of the backend's keeps the button down once the user lets go.
  held.Release();
  EXPECT_TRUE(ButtonComesUp());
}

TEST_F(ConfirmFailureTest, APressWhileAnotherClientFreezesThePointerFails) {
  {
    const PointerGrab frozen = PointerGrab::Freezing(display_);
    ASSERT_TRUE(frozen.ok());
    const Result<> pressed = input_->LeftButtonDown();
    ASSERT_FALSE(pressed.ok());
    EXPECT_EQ(pressed.error(), kButtonError);
    // Destroyed after a press it sent, the backend releases the button, even
    // though the press never showed.
    input_.reset();
  }
  EXPECT_TRUE(ButtonComesUp());
}

TEST_F(ConfirmFailureTest, APointKeptOffFailsAndIsToldInScreenCoordinates) {
  const TestMonitors monitors(display_, {{"main", 50, 60, 1000, 900, true}});
  const PointerGrab confined = PointerGrab::ConfinedTo(display_, window_->window());
  ASSERT_TRUE(confined.ok());

  // Root (750, 660): right of and below the window.
  const Result<> pinned = PinCursor(*input_, 700, 600);
  ASSERT_FALSE(pinned.ok());
  EXPECT_EQ(pinned.error(),
            (Error{ErrorCause::kPointerNotConfirmed,
                   "Указатель не удалось поставить в точку (700, 600): возможно, она лежит между "
                   "мониторами или размер экрана изменился. Рисование остановлено; Ctrl+F2 "
                   "продолжит с этого места."}));
}

// Xlib keeps the root's size from when the connection opened; a point
// clamped into that stale size lies off the smaller root and is never
// confirmed.
TEST_F(ConfirmFailureTest, ARootShrunkAtRunTimeCostsNoFailure) {
  const TestRootSize root(display_, 800, 600);
  ASSERT_TRUE(root.ok());

  const auto started = std::chrono::steady_clock::now();
  EXPECT_TRUE(Succeeded(input_->ConfinePointer({5000, 5000, 5001, 5001})));
  EXPECT_LT(std::chrono::steady_clock::now() - started, kShortConfirm);
  const auto pointer = display_.Pointer();
  EXPECT_EQ(pointer.x, 799);
  EXPECT_EQ(pointer.y, 599);
}

}  // namespace
}  // namespace dotweaver::platform
