#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <memory>
#include <utility>

#include "core/pass/pointer_actions.h"
#include "platform/win32/win32_input.h"
#include "test_desktop.h"
#include "test_window.h"

namespace dotweaver::platform {
namespace {

// Long enough for any event the system lets through, short enough to keep
// the failure quick.
constexpr std::chrono::milliseconds kShortConfirm{200};

// The cursor confined by someone else's ClipCursor, as a game or a remote
// desktop client may do, for as long as the object lives.
class OtherClip {
 public:
  explicit OtherClip(const RECT& rect) { ClipCursor(&rect); }
  ~OtherClip() { ClipCursor(nullptr); }
  OtherClip(const OtherClip&) = delete;
  OtherClip& operator=(const OtherClip&) = delete;
};

TEST(Win32ConfirmTest, APointKeptOffFailsAndIsToldInScreenCoordinates) {
  TestWindow window(100, 100, 300, 200);
  ASSERT_TRUE(window.shown());
  auto opened = Win32Input::Open({.confirm_timeout = kShortConfirm});
  ASSERT_TRUE(opened.ok()) << opened.error().message;
  Win32Input& input = *opened.value();
  ParkCursor(150, 150);
  const OtherClip clip({100, 100, 400, 300});

  const auto started = std::chrono::steady_clock::now();
  const Result<> pinned = PinCursor(input, 700, 600);
  ASSERT_FALSE(pinned.ok());
  EXPECT_EQ(pinned.error(),
            (Error{ErrorCause::kPointerNotConfirmed,
                   "Указатель не удалось поставить в точку (700, 600): возможно, она лежит между "
                   "мониторами или размер экрана изменился. Рисование остановлено; Ctrl+F2 "
                   "продолжит с этого места."}));
  EXPECT_GE(std::chrono::steady_clock::now() - started, kShortConfirm);
}

}  // namespace
}  // namespace dotweaver::platform
