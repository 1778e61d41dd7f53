#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <optional>
#include <utility>

#include "platform/desktop_input.h"
#include "platform/win32/dpi_awareness.h"
#include "platform/win32/win32_input.h"
#include "test_desktop.h"

namespace dotweaver::platform {
namespace {

BOOL CALLBACK KeepIfPrimary(HMONITOR monitor, HDC, LPRECT, LPARAM found) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (GetMonitorInfoW(monitor, &info) && (info.dwFlags & MONITORINFOF_PRIMARY)) {
    *reinterpret_cast<std::optional<RECT>*>(found) = info.rcMonitor;
  }
  return TRUE;
}

// The monitor Windows marks primary, by its own enumeration.
std::optional<RECT> PrimaryMonitor() {
  std::optional<RECT> primary;
  EnumDisplayMonitors(nullptr, nullptr, KeepIfPrimary, reinterpret_cast<LPARAM>(&primary));
  return primary;
}

TEST(Win32ScreenTest, PrimaryScreenIsThePrimaryMonitorAtTheOrigin) {
  auto opened = Win32Input::Open();
  ASSERT_TRUE(opened.ok()) << opened.error().message;
  Win32Input& input = *opened.value();
  const std::optional<RECT> monitor = PrimaryMonitor();
  ASSERT_TRUE(monitor);

  EXPECT_EQ(input.PrimaryScreenOrigin(), (ScreenPoint{monitor->left, monitor->top}));
  EXPECT_EQ(input.PrimaryScreenSize(),
            (ScreenSize{monitor->right - monitor->left, monitor->bottom - monitor->top}));
  // with_xvfb's screen.
  EXPECT_EQ(input.PrimaryScreenSize(), (ScreenSize{1280, 1024}));
}

TEST(Win32ScreenTest, TheBuildsDesktopInputIsThisBackendAndMovesTheCursor) {
  auto opened = OpenDesktopInput();
  ASSERT_TRUE(opened.ok()) << opened.error().message;
  EXPECT_NE(dynamic_cast<Win32Input*>(opened.value().get()), nullptr);
  ParkCursor(5, 5);
  EXPECT_TRUE(Succeeded(opened.value()->ConfinePointer({600, 500, 601, 501})));
  EXPECT_EQ(CursorAt(), "600,500");
}

// wine 8 refuses per-monitor version 2, so the chain must go on to the next
// way; Windows 10 and 11 take the first.
TEST(Win32ScreenTest, TheProcessEndsUpDpiAwareAndStaysSo) {
  const DpiAwareness first = MakeProcessDpiAware();
  EXPECT_NE(first, DpiAwareness::kUnaware);
  EXPECT_EQ(MakeProcessDpiAware(), first);
}

}  // namespace
}  // namespace dotweaver::platform
