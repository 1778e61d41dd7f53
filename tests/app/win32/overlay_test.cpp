#include <algorithm>
#include <memory>

#include "app/win32/wide_text.h"
#include "app_fixture.h"
#include "core/front_end/window_layout.h"
#include "platform/win32/win32_input.h"
#include "support/pictures.h"

namespace dotweaver::testing {
namespace {

class OverlayTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    StartProgram();
  }
  // Loads a picture of `width` x `height` without the dialog.
  void Load(int width, int height) {
    std::string name = std::to_string(width);
    name += ".bmp";
    const std::filesystem::path file = WriteBmp(dir, name, SolidImage(width, height, {255, 0, 0}));
    LoadByDrop(file);
  }
  static bool GoneFrom(HWND window, POINT point) {
    HWND found = WindowFromPoint(point);
    return found == nullptr || GetAncestor(found, GA_ROOT) != window;
  }
  static POINT Centre(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
};

TEST_F(OverlayTest, ShowButtonShowsTheCrosshairAtItsPlaceFaintAndThePictureWindowEmpty) {
  EXPECT_FALSE(form2().IsShown());
  EXPECT_FALSE(form3().IsShown());
  Click("Button3");
  ASSERT_TRUE(form2().IsShown());
  ASSERT_TRUE(form3().IsShown());
  EXPECT_EQ(OuterRect(form2().handle()), Rect(layout::kCrosshairStart.x, layout::kCrosshairStart.y,
                                              layout::kCrosshairSize, layout::kCrosshairSize));
  const LONG_PTR extended = GetWindowLongPtrW(form2().handle(), GWL_EXSTYLE);
  EXPECT_EQ(extended & (WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW),
            WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(form2().handle(), nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, layout::kCrosshairOpacity);
  EXPECT_TRUE(flags & LWA_ALPHA);
  // Nothing loaded: the picture window takes the empty preview's size.
  EXPECT_EQ(OuterRect(form3().handle()),
            Rect(layout::kPictureWindowStart.x, layout::kPictureWindowStart.y, 0, 0));
  EXPECT_TRUE(GetWindowLongPtrW(form3().handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(form2().ScreenPosition(), layout::kCrosshairStart);
}

TEST_F(OverlayTest, PictureWindowTakesEachPicturesSizeAtItsPlace) {
  Load(40, 30);
  EXPECT_EQ(OuterRect(form3().handle()),
            Rect(layout::kPictureWindowStart.x, layout::kPictureWindowStart.y, 40, 30));
  EXPECT_EQ(form3().ScreenPosition(), layout::kPictureWindowStart);
  Load(12, 50);
  EXPECT_EQ(OuterRect(form3().handle()),
            Rect(layout::kPictureWindowStart.x, layout::kPictureWindowStart.y, 12, 50));
}

TEST_F(OverlayTest, HiddenOverlaysAreGoneFromTheScreenBeforeThePassFirstPointerAction) {
  Load(20, 10);
  const POINT crosshair = Centre(form2().handle());
  const POINT picture = Centre(form3().handle());
  ASSERT_FALSE(GoneFrom(form2().handle(), crosshair));
  ASSERT_FALSE(GoneFrom(form3().handle(), picture));

  bool checked = false;
  bool gone = false;
  input->set_on_call([&](const platform::InputCall&) {
    if (checked) return;
    checked = true;
    gone = !form2().IsShown() && !form3().IsShown() && GoneFrom(form2().handle(), crosshair) &&
           GoneFrom(form3().handle(), picture);
  });
  Click("Button1");
  input->set_on_call(nullptr);
  ASSERT_TRUE(checked) << "the pass made no pointer action";
  EXPECT_TRUE(gone);
  EXPECT_EQ(form1().controller().points().picture_origin, layout::kPictureWindowStart);
  EXPECT_EQ(form1().controller().points().palette_anchor,
            (ScreenPoint{layout::kCrosshairStart.x + kCrosshairCentre,
                         layout::kCrosshairStart.y + kCrosshairCentre}));
}

TEST_F(OverlayTest, OverlaysThatStayOnTheScreenStopThePassAndComeBack) {
  Load(20, 10);
  app::TForm1::KeepOverlaysOnScreenForTesting(true);
  const BoxSeen box = AnswerBox([&] { Click("Button1"); });
  EXPECT_EQ(box.text, app::ToWide(layout::kOverlaysNotHiddenMessage));
  EXPECT_TRUE(input->calls().empty() || std::none_of(input->calls().begin(), input->calls().end(),
                                                     [](const platform::InputCall& c) {
                                                       return c.kind ==
                                                              platform::CallKind::ButtonDown;
                                                     }));
  EXPECT_TRUE(form2().IsShown());
  EXPECT_TRUE(form3().IsShown());
  EXPECT_EQ(OuterRect(form3().handle()),
            Rect(layout::kPictureWindowStart.x, layout::kPictureWindowStart.y, 20, 10));
}

// The real pointer and button, through the system's own input.
class OverlayDragTest : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    auto opened = platform::Win32Input::Open();
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    real_ = std::move(opened).value();
  }
  void TearDown() override {
    real_.reset();
    OverlayTest::TearDown();
  }
  void PointerTo(int x, int y) {
    ASSERT_TRUE(real_->ConfinePointer({x, y, x + 1, y + 1}).ok());
    PumpFor(std::chrono::milliseconds(50));
  }
  std::unique_ptr<platform::Win32Input> real_;
};

TEST_F(OverlayDragTest, DraggedOverlayFollowsThePointerAndThePassTakesItsNewPlace) {
  Load(30, 20);
  PumpFor(std::chrono::milliseconds(200));
  const int grab_x = layout::kPictureWindowStart.x + 5;
  const int grab_y = layout::kPictureWindowStart.y + 4;
  PointerTo(grab_x, grab_y);
  ASSERT_TRUE(real_->LeftButtonDown().ok());
  PumpFor(std::chrono::milliseconds(50));
  ASSERT_TRUE(form3().drag().dragging());
  // Past the window's edge: the capture keeps the moves coming.
  PointerTo(grab_x + 60, grab_y + 10);
  PointerTo(grab_x + 140, grab_y + 45);
  EXPECT_EQ(form3().ScreenPosition(),
            (ScreenPoint{layout::kPictureWindowStart.x + 140, layout::kPictureWindowStart.y + 45}));
  ASSERT_TRUE(real_->LeftButtonUp().ok());
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_FALSE(form3().drag().dragging());
  PointerTo(5, 5);
  EXPECT_EQ(OuterRect(form3().handle()),
            Rect(layout::kPictureWindowStart.x + 140, layout::kPictureWindowStart.y + 45, 30, 20));

  Click("Button1");
  EXPECT_EQ(form1().controller().points().picture_origin,
            (ScreenPoint{layout::kPictureWindowStart.x + 140, layout::kPictureWindowStart.y + 45}));
}

TEST_F(OverlayDragTest, CrosshairDraggedByThePointerMoves) {
  Click("Button3");
  PumpFor(std::chrono::milliseconds(200));
  const int grab_x = layout::kCrosshairStart.x + kCrosshairCentre;
  const int grab_y = layout::kCrosshairStart.y + kCrosshairCentre;
  PointerTo(grab_x, grab_y);
  ASSERT_TRUE(real_->LeftButtonDown().ok());
  PumpFor(std::chrono::milliseconds(50));
  PointerTo(grab_x - 100, grab_y + 30);
  ASSERT_TRUE(real_->LeftButtonUp().ok());
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_EQ(form2().ScreenPosition(),
            (ScreenPoint{layout::kCrosshairStart.x - 100, layout::kCrosshairStart.y + 30}));
}

}  // namespace
}  // namespace dotweaver::testing
