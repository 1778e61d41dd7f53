#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/pass/pointer_actions.h"
#include "platform/win32/win32_input.h"
#include "test_desktop.h"
#include "test_window.h"

namespace dotweaver::platform {
namespace {

using Events = std::vector<std::string>;
using std::chrono::milliseconds;
constexpr milliseconds kEventWait{3000};

// The presses and releases among `events`; the motions between them depend
// on how the system coalesces moves.
Events ButtonEvents(const Events& events) {
  Events buttons;
  for (const std::string& event : events) {
    if (!event.starts_with("motion")) buttons.push_back(event);
  }
  return buttons;
}

class Win32PointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened = Win32Input::Open();
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    input_ = std::move(opened).value();
  }

  std::unique_ptr<Win32Input> input_;
};

// A window away from the screen's top-left corner, so that the cursor can be
// parked outside it at (5, 5).
class Win32WindowTest : public Win32PointerTest {
 protected:
  static constexpr int kLeft = 100;
  static constexpr int kTop = 100;

  void SetUp() override {
    Win32PointerTest::SetUp();
    if (HasFatalFailure()) return;
    window_ = std::make_unique<TestWindow>(kLeft, kTop, 300, 200);
    ASSERT_TRUE(window_->shown());
    ParkCursor(5, 5);
    window_->Events();
  }

  std::unique_ptr<TestWindow> window_;
};

struct WindowPoint {
  int x;
  int y;
};

class ClickTest : public Win32WindowTest, public ::testing::WithParamInterface<WindowPoint> {};

TEST_P(ClickTest, PressAndReleaseLandOnThePointAndThePointerStaysThere) {
  const auto [x, y] = GetParam();
  EXPECT_TRUE(Succeeded(ClickAt(*input_, kLeft + x, kTop + y)));

  EXPECT_EQ(CursorAt(), At(kLeft + x, kTop + y));
  EXPECT_FALSE(ButtonDown(VK_LBUTTON));
  EXPECT_EQ(ButtonEvents(window_->EventsUntilRelease(kEventWait)),
            (Events{"press " + At(x, y), "release " + At(x, y)}));
}

INSTANTIATE_TEST_SUITE_P(Points, ClickTest,
                         ::testing::Values(WindowPoint{10, 20}, WindowPoint{0, 0},
                                           WindowPoint{299, 199}),
                         [](const auto& info) {
                           std::ostringstream name;
                           name << "X" << info.param.x << "Y" << info.param.y;
                           return name.str();
                         });

struct DragCase {
  int x;
  int y1;
  int y2;
};

class DragTest : public Win32WindowTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTest, PressMovesAndReleasesAtTheRightPoints) {
  const auto [x, y1, y2] = GetParam();
  EXPECT_TRUE(Succeeded(DragVertical(*input_, kLeft + x, kTop + y1, kTop + y2)));

  EXPECT_EQ(ButtonEvents(window_->EventsUntilRelease(kEventWait)),
            (Events{"press " + At(x, y1), "release " + At(x, y2)}));
  EXPECT_EQ(CursorAt(), At(kLeft + x, kTop + y2));
}

INSTANTIATE_TEST_SUITE_P(Drags, DragTest,
                         ::testing::Values(DragCase{40, 10, 150},  // downwards
                                           DragCase{41, 150, 10},  // upwards
                                           DragCase{42, 60, 60}),  // a click in effect
                         [](const auto& info) {
                           std::ostringstream name;
                           name << "From" << info.param.y1 << "To" << info.param.y2;
                           return name.str();
                         });

// A window across the whole width of the screen: every pixel of a row, so
// that each step of the normalised coordinates is met.
class Win32RowTest : public Win32PointerTest {
 protected:
  static constexpr int kTop = 400;

  void SetUp() override {
    Win32PointerTest::SetUp();
    if (HasFatalFailure()) return;
    width_ = GetSystemMetrics(SM_CXSCREEN);
    window_ = std::make_unique<TestWindow>(0, kTop, width_, 100);
    ASSERT_TRUE(window_->shown());
    window_->Events();
  }

  // The first few differences between the button events expected and those
  // the window got, or "" when there are none.
  static std::string Differences(const Events& expected, const Events& got) {
    std::ostringstream differences;
    int shown = 0;
    for (size_t i = 0; i < std::max(expected.size(), got.size()) && shown < 5; ++i) {
      const std::string want = i < expected.size() ? expected[i] : "nothing";
      const std::string have = i < got.size() ? got[i] : "nothing";
      if (want == have) continue;
      differences << "#" << i << ": expected " << want << ", got " << have << "\n";
      ++shown;
    }
    return differences.str();
  }

  int width_ = 0;
  std::unique_ptr<TestWindow> window_;
};

TEST_F(Win32RowTest, ClicksLandOnEveryPixelOfARow) {
  Events expected, got;
  for (int x = 0; x < width_; ++x) {
    ASSERT_TRUE(Succeeded(ClickAt(*input_, x, kTop + 50, {}, 0))) << "x " << x;
    ASSERT_EQ(CursorAt(), At(x, kTop + 50));
    expected.push_back("press " + At(x, 50));
    expected.push_back("release " + At(x, 50));
    for (const std::string& event : ButtonEvents(window_->Events())) got.push_back(event);
  }
  for (const std::string& event : ButtonEvents(window_->EventsUntilRelease(kEventWait))) {
    got.push_back(event);
  }
  EXPECT_EQ(Differences(expected, got), "");
}

TEST_F(Win32RowTest, VerticalDragsLandOnEveryPixelOfARow) {
  Events expected, got;
  for (int x = 0; x < width_; ++x) {
    const int y1 = 10 + x % 2 * 70, y2 = 80 - x % 2 * 70;  // down and up in turn
    ASSERT_TRUE(Succeeded(DragVertical(*input_, x, kTop + y1, kTop + y2, 0))) << "x " << x;
    expected.push_back("press " + At(x, y1));
    expected.push_back("release " + At(x, y2));
    for (const std::string& event : ButtonEvents(window_->Events())) got.push_back(event);
  }
  for (const std::string& event : ButtonEvents(window_->EventsUntilRelease(kEventWait))) {
    got.push_back(event);
  }
  EXPECT_EQ(Differences(expected, got), "");
}

TEST_F(Win32WindowTest, DestroyingTheBackendReleasesAHeldButton) {
  ASSERT_TRUE(Succeeded(input_->ConfinePointer({kLeft + 30, kTop + 40, kLeft + 31, kTop + 41})));
  ASSERT_TRUE(Succeeded(input_->LeftButtonDown()));
  ASSERT_TRUE(ButtonDown(VK_LBUTTON));

  input_.reset();

  EXPECT_FALSE(ButtonDown(VK_LBUTTON));
  EXPECT_EQ(ButtonEvents(window_->EventsUntilRelease(kEventWait)),
            (Events{"press 30,40", "release 30,40"}));
}

TEST_F(Win32WindowTest, NothingHoldsThePointerAfterAnAction) {
  ASSERT_TRUE(Succeeded(ClickAt(*input_, kLeft + 10, kTop + 10)));
  RECT clip{};
  ASSERT_TRUE(GetClipCursor(&clip));
  EXPECT_EQ(At(clip.left, clip.top) + " " + At(clip.right, clip.bottom),
            At(GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN)) + " " +
                At(GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                   GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)));
  ParkCursor(7, 8);
  EXPECT_EQ(CursorAt(), "7,8");
}

// With the buttons swapped in the settings the user's primary button is the
// physical right one, and it is the one that draws.
class SwappedButtonsTest : public Win32WindowTest {
 protected:
  void SetUp() override {
    Win32WindowTest::SetUp();
    if (HasFatalFailure()) return;
    swapped_before_ = SwapMouseButton(TRUE) != FALSE;
    ASSERT_TRUE(GetSystemMetrics(SM_SWAPBUTTON));
  }
  void TearDown() override { SwapMouseButton(swapped_before_ ? TRUE : FALSE); }

  // Whether the desktop swaps injected button events as Windows does: a
  // physical left click sent here arrives as a right click. wine 8 does not.
  bool DesktopSwapsInjectedButtons() {
    INPUT clicks[2] = {};
    for (INPUT& click : clicks) {
      click.type = INPUT_MOUSE;
      click.mi.dx = NormalisedX(kLeft + 5);
      click.mi.dy = NormalisedY(kTop + 5);
      click.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
    }
    clicks[0].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
    clicks[1].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
    SendInput(2, clicks, sizeof(INPUT));
    window_->Pump();
    const auto deadline = std::chrono::steady_clock::now() + kEventWait;
    Events events;
    while (events.size() < 2 && std::chrono::steady_clock::now() < deadline) {
      for (const std::string& event : ButtonEvents(window_->Events())) events.push_back(event);
      std::this_thread::sleep_for(milliseconds(1));
    }
    return !events.empty() && events.front().starts_with("right press");
  }

  static LONG NormalisedX(int x) {
    return (x * 65536 + GetSystemMetrics(SM_CXSCREEN) - 1) / GetSystemMetrics(SM_CXSCREEN);
  }
  static LONG NormalisedY(int y) {
    return (y * 65536 + GetSystemMetrics(SM_CYSCREEN) - 1) / GetSystemMetrics(SM_CYSCREEN);
  }

  bool swapped_before_ = false;
};

TEST_F(SwappedButtonsTest, ClickIsAPrimaryClick) {
  if (!DesktopSwapsInjectedButtons()) {
    GTEST_SKIP() << "this desktop (wine) does not swap injected button events";
  }
  EXPECT_TRUE(Succeeded(ClickAt(*input_, kLeft + 10, kTop + 20)));
  EXPECT_EQ(ButtonEvents(window_->EventsUntilRelease(kEventWait)),
            (Events{"press 10,20", "release 10,20"}));
}

TEST_F(SwappedButtonsTest, ReleaseGoesToTheButtonPressedWhateverTheSettingsSayNow) {
  ASSERT_TRUE(Succeeded(input_->ConfinePointer({kLeft + 30, kTop + 40, kLeft + 31, kTop + 41})));
  ASSERT_TRUE(Succeeded(input_->LeftButtonDown()));
  EXPECT_TRUE(ButtonDown(VK_RBUTTON));
  SwapMouseButton(FALSE);
  EXPECT_TRUE(Succeeded(input_->LeftButtonUp()));
  EXPECT_FALSE(ButtonDown(VK_RBUTTON));
  EXPECT_FALSE(ButtonDown(VK_LBUTTON));
}

// Actions whose events take a while (here a 20 ms wait between press and
// release, as a slow confirmation would) still start 50 ms apart. Real time,
// so the bounds leave room for a busy machine (15 ms an action): paused after
// the action instead, the 20 actions would take 1.4 s.
TEST_F(Win32WindowTest, ActionsStartAPauseApartHoweverLongTheirEventsTake) {
  constexpr int kActions = 20;
  const auto started = std::chrono::steady_clock::now();
  for (int i = 0; i < kActions; ++i) {
    ASSERT_TRUE(Succeeded(PinCursor(*input_, kLeft + 10 + i, kTop + 20)));
    ASSERT_TRUE(Succeeded(input_->LeftButtonDown()));
    std::this_thread::sleep_for(milliseconds(20));
    ASSERT_TRUE(Succeeded(input_->LeftButtonUp()));
    input_->Pause(kActionPauseMs);
  }
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_GE(took, milliseconds(kActions * kActionPauseMs));
  EXPECT_LT(took, milliseconds(kActions * (kActionPauseMs + 15)));
}

TEST_F(Win32PointerTest, APauseWithNoEventSinceThePreviousOneWaitsItsWholeLength) {
  input_->Pause(0);
  const auto started = std::chrono::steady_clock::now();
  input_->Pause(30);
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_GE(took, milliseconds(30));
  EXPECT_LT(took, milliseconds(50));
}

}  // namespace
}  // namespace dotweaver::platform
