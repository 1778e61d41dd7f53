// The windows at the scale of the desktop these tests run on. Wine takes the
// DPI from the registry's LogPixels: tests/windows/run_wine_tests runs these
// tests once more in wine prefixes at 120 and 144 dpi (125 % and 150 %),
// telling them the DPI to expect in DOTWEAVER_EXPECT_DPI.
#include <cstdlib>
#include <memory>
#include <string>

#include "app_fixture.h"
#include "core/front_end/scaled_layout.h"
#include "platform/win32/desktop_scale_win32.h"
#include "platform/win32/win32_input.h"
#include "support/pictures.h"

namespace dotweaver::testing {
namespace {

constexpr DWORD kMainStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

RECT ClientOnScreen(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
  return client;
}

bool Contains(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// The program on a recording input that reports the desktop's real scale,
// and the real pointer for the clicks a user makes.
class ScaledWindowTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    auto opened = platform::Win32Input::Open();
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    real_ = std::move(opened).value();
    if (const char* expected = std::getenv("DOTWEAVER_EXPECT_DPI")) {
      ASSERT_EQ(platform::PrimaryMonitorDpi(), static_cast<uint32_t>(std::atoi(expected)))
          << "the wine prefix's LogPixels (HKCU\\Control Panel\\Desktop) did not hold";
    }
    desktop_scale_thousandths = real_->DesktopScaleThousandths();
    scale_ = DisplayScale::FromThousandths(desktop_scale_thousandths).value();
    StartProgram();
  }
  void TearDown() override {
    real_.reset();
    AppTest::TearDown();
  }

  // The client height a window of outer height `height` has at 96 dpi,
  // scaled as Windows scales a program that is not DPI aware.
  int ScaledClientHeight(int height) {
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectExForDpi(&frame, kMainStyle, FALSE, WS_EX_TOPMOST, USER_DEFAULT_SCREEN_DPI);
    return layout::ScaledLength(scale_, height - (frame.bottom - frame.top));
  }
  bool HasClientHeight(int height) {
    RECT client{};
    GetClientRect(form1().handle(), &client);
    return client.bottom == height;
  }
  void Load(int width, int height) {
    LoadByDrop(WriteBmp(dir, "scaled.bmp", SolidImage(width, height, {255, 0, 0})));
    ASSERT_TRUE(PumpUntil([&] { return !form1().preview().empty(); }));
  }
  void ClickWithThePointer(POINT at) {
    ASSERT_TRUE(real_->ConfinePointer({at.x, at.y, at.x + 1, at.y + 1}).ok());
    PumpFor(std::chrono::milliseconds(50));
    ASSERT_TRUE(real_->LeftButtonDown().ok());
    PumpFor(std::chrono::milliseconds(50));
    ASSERT_TRUE(real_->LeftButtonUp().ok());
    PumpFor(std::chrono::milliseconds(100));
  }

  std::unique_ptr<platform::Win32Input> real_;
  DisplayScale scale_;
};

TEST_F(ScaledWindowTest, MainWindowStandsAndGrowsAsA96DpiWindowAtTheDesktopsScale) {
  EXPECT_EQ(form1().desktop_scale(), scale_);
  const ScreenPoint at = layout::ScaledPoint(scale_, layout::kMainWindowPosition);
  ASSERT_TRUE(PumpUntil([&] {
    RECT r{};
    GetWindowRect(form1().handle(), &r);
    return r.left == at.x && r.top == at.y &&
           HasClientHeight(ScaledClientHeight(layout::kMainStartHeight));
  })) << OuterRect(form1().handle())
      << " client " << Text(ClientOnScreen(form1().handle()));
  RECT client{};
  GetClientRect(form1().handle(), &client);
  EXPECT_EQ(client.right, layout::ScaledLength(scale_, layout::kMainClientWidth));

  Load(7, 5);
  EXPECT_TRUE(PumpUntil([&] {
    return HasClientHeight(ScaledClientHeight(layout::kMainLoadedHeight));
  })) << Text(ClientOnScreen(form1().handle()));
  // Every control lies inside the client area, at its place at the scale,
  // each label as wide as its text.
  const RECT inside = ClientOnScreen(form1().handle());
  for (const layout::ControlSpec& design : layout::kMainControls) {
    SCOPED_TRACE(std::string(design.name));
    HWND window = control(std::string(design.name).c_str());
    RECT r{};
    GetWindowRect(window, &r);
    EXPECT_TRUE(Contains(inside, r)) << Text(r) << " in " << Text(inside);
    const layout::ClientRect scaled = layout::ScaledRect(scale_, design.rect);
    EXPECT_EQ(r.left - inside.left, scaled.left);
    EXPECT_EQ(r.top - inside.top, scaled.top);
    if (design.kind == layout::ControlKind::kButton) {
      EXPECT_EQ(r.right - r.left, scaled.width);
      EXPECT_EQ(r.bottom - r.top, scaled.height);
    }
  }
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control("Label1"), WM_GETFONT, 0, 0)),
             sizeof(font), &font);
  // The font at the scale, or a pixel or two smaller where that keeps the
  // labels inside the window.
  EXPECT_LE(-font.lfHeight, layout::ScaledLength(scale_, layout::kFontPixelHeight));
  EXPECT_GE(-font.lfHeight, layout::ScaledLength(scale_, layout::kFontPixelHeight) - 2);
}

TEST_F(ScaledWindowTest, StartButtonShowsAndAClickOnItStartsAPassAtTheCrosshairsCentre) {
  Load(3, 2);
  ASSERT_TRUE(
      PumpUntil([&] { return HasClientHeight(ScaledClientHeight(layout::kMainLoadedHeight)); }));
  PumpFor(std::chrono::milliseconds(200));
  RECT button{};
  GetWindowRect(control("Button1"), &button);
  const POINT centre{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
  ASSERT_EQ(WindowFromPoint(centre), control("Button1")) << "at " << centre.x << "," << centre.y;

  ClickWithThePointer(centre);
  ASSERT_TRUE(PumpUntil([&] { return !input->calls().empty(); })) << "the click started no pass";
  // The passes draw at the desktop's scale: the anchor is the crosshair's
  // centre at that scale.
  const int centre_offset = layout::CrosshairCentreAt(scale_);
  EXPECT_EQ(form1().controller().points().palette_anchor,
            (ScreenPoint{layout::kCrosshairStart.x + centre_offset,
                         layout::kCrosshairStart.y + centre_offset}));
  EXPECT_EQ(form1().controller().points().picture_origin, layout::kPictureWindowStart);
}

TEST_F(ScaledWindowTest, OverlaysTakeThePassesScale) {
  Load(40, 30);
  ASSERT_TRUE(form2().IsShown());
  ASSERT_TRUE(form3().IsShown());
  const int crosshair = layout::CrosshairSizeAt(scale_);
  EXPECT_EQ(OuterRect(form2().handle()),
            Rect(layout::kCrosshairStart.x, layout::kCrosshairStart.y, crosshair, crosshair));
  EXPECT_EQ(OuterRect(form3().handle()),
            Rect(layout::kPictureWindowStart.x, layout::kPictureWindowStart.y,
                 layout::ScaledLength(scale_, 40), layout::ScaledLength(scale_, 30)));
}

}  // namespace
}  // namespace dotweaver::testing
