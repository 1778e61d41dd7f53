// The backend contract's adapter for X11: with_xvfb's root window, with no
// RandR primary output, is the primary screen.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "contract/contract_desktop.h"
#include "platform/desktop_screen.h"
#include "platform/x11/x11_input.h"
#include "test_display.h"

namespace dotweaver::platform::contract {
namespace {

class X11Desktop final : public PointerDesktop {
 public:
  explicit X11Desktop(std::unique_ptr<X11Input> input) : input_(std::move(input)) {}

  InputBackend& input() override { return *input_; }
  void PlacePointer(ScreenPoint point) override { display_.WarpPointer(point.x, point.y); }
  ScreenPoint Pointer() override {
    const auto pointer = display_.Pointer();
    return {pointer.x, pointer.y};
  }
  std::chrono::milliseconds confirm_timeout() const override { return kX11ConfirmTimeout; }

  bool ok() const { return display_.ok(); }

 private:
  TestDisplay display_;
  std::unique_ptr<X11Input> input_;
};

}  // namespace

ScreenSize ContractScreen() { return {1280, 1024}; }

std::unique_ptr<PointerDesktop> OpenPointerDesktop() {
  auto opened = X11Input::Open();
  EXPECT_TRUE(opened) << opened.error().message;
  if (!opened) return nullptr;
  auto desktop = std::make_unique<X11Desktop>(std::move(opened).value());
  EXPECT_TRUE(desktop->ok()) << "no X display";
  if (!desktop->ok()) return nullptr;
  return desktop;
}

Result<std::unique_ptr<ScreenReader>> OpenContractReader(ScreenPoint origin) {
  return OpenDesktopScreenReader([origin] { return origin; });
}

}  // namespace dotweaver::platform::contract
