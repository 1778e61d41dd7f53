// The backend contract's adapter for Win32: the primary monitor of the
// desktop the tests run on (wine's, on with_xvfb's screen) is the screen.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <utility>

#include "contract/contract_desktop.h"
#include "platform/desktop_screen.h"
#include "platform/win32/win32_input.h"
#include "test_desktop.h"

namespace dotweaver::platform::contract {
namespace {

class Win32Desktop final : public PointerDesktop {
 public:
  explicit Win32Desktop(std::unique_ptr<Win32Input> input) : input_(std::move(input)) {}

  InputBackend& input() override { return *input_; }
  void PlacePointer(ScreenPoint point) override { ParkCursor(point.x, point.y); }
  ScreenPoint Pointer() override {
    POINT point{};
    GetCursorPos(&point);
    return {point.x, point.y};
  }
  std::chrono::milliseconds confirm_timeout() const override { return kWin32ConfirmTimeout; }

 private:
  std::unique_ptr<Win32Input> input_;
};

}  // namespace

ScreenSize ContractScreen() { return {1280, 1024}; }

std::unique_ptr<PointerDesktop> OpenPointerDesktop() {
  auto opened = Win32Input::Open();
  EXPECT_TRUE(opened) << opened.error().message;
  if (!opened) return nullptr;
  return std::make_unique<Win32Desktop>(std::move(opened).value());
}

Result<std::unique_ptr<ScreenReader>> OpenContractReader(ScreenPoint origin) {
  return OpenDesktopScreenReader([origin] { return origin; });
}

}  // namespace dotweaver::platform::contract
