#include "platform/x11/x11_desktop_scale.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/x11/x11_input.h"
#include "test_display.h"

#include <X11/Xatom.h>

namespace dotweaver::platform {
namespace {

struct XftDpiCase {
  const char* resources;  // nullptr: no RESOURCE_MANAGER at all
  int32_t thousandths;
};

class XftDpiTest : public ::testing::TestWithParam<XftDpiCase> {};

TEST_P(XftDpiTest, IsTheResourceOverNinetySix) {
  EXPECT_EQ(ScaleFromXftDpi(GetParam().resources), GetParam().thousandths)
      << (GetParam().resources ? GetParam().resources : "(none)");
}

INSTANTIATE_TEST_SUITE_P(
    Resources, XftDpiTest,
    ::testing::Values(XftDpiCase{nullptr, 1000}, XftDpiCase{"", 1000},
                      XftDpiCase{"Xft.dpi:\t96\n", 1000}, XftDpiCase{"Xft.dpi:\t120\n", 1250},
                      XftDpiCase{"Xcursor.size:\t24\nXft.dpi:\t144\nXft.hinting:\t1\n", 1500},
                      XftDpiCase{"Xft.dpi: 192", 2000}, XftDpiCase{"Xft.dpi:\t100\n", 1042},
                      XftDpiCase{"Xft.dpi:\t1000\n", 4000}, XftDpiCase{"Xft.dpi:\t0\n", 1000},
                      XftDpiCase{"Xft.dpi:\t-120\n", 1000}, XftDpiCase{"Xft.dpi:\tlarge\n", 1000},
                      XftDpiCase{"Xft.dpi:\tnan\n", 1000}, XftDpiCase{"Xft.antialias:\t1\n", 1000}));

// What the backend reports is the display's resource as it stood at Open.
TEST(X11DesktopScale, BackendReadsTheDisplaysResources) {
  TestDisplay display;
  ASSERT_TRUE(display.ok());
  const Window root = DefaultRootWindow(display.get());
  const Atom resource_manager = XInternAtom(display.get(), "RESOURCE_MANAGER", False);
  const std::string resources = "Xft.dpi:\t120\n";
  XChangeProperty(display.get(), root, resource_manager, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(resources.data()),
                  static_cast<int>(resources.size()));
  XSync(display.get(), False);
  auto scaled = X11Input::Open();
  ASSERT_TRUE(scaled.ok()) << scaled.error().message;
  EXPECT_EQ(scaled.value()->DesktopScaleThousandths(), 1250);

  XDeleteProperty(display.get(), root, resource_manager);
  XSync(display.get(), False);
  auto plain = X11Input::Open();
  ASSERT_TRUE(plain.ok()) << plain.error().message;
  EXPECT_EQ(plain.value()->DesktopScaleThousandths(), 1000);
}

}  // namespace
}  // namespace dotweaver::platform
