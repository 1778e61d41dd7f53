#include <algorithm>
#include <cstring>

#include "app/win32/clipboard_picture.h"
#include "app/win32/message_boxes.h"
#include "app/win32/wide_text.h"
#include "app_fixture.h"
#include "core/front_end/main_controller.h"
#include "core/front_end/window_layout.h"
#include "core/picture/bmp/bmp_writer.h"
#include "core/picture/path_text.h"
#include "support/picture_encoders.h"
#include "support/pictures.h"

namespace dotweaver::testing {
namespace {

using app::ToWide;

class MainWindowTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    StartProgram();
  }
  int ClientWidth() {
    RECT client{};
    GetClientRect(form1().handle(), &client);
    return client.right;
  }
  std::wstring Label(const char* name) { return WindowText(control(name)); }
};

TEST_F(MainWindowTest, StartsAtItsPlaceWithItsClientWidthAndStartHeight) {
  ASSERT_TRUE(PumpUntil([&] {
    RECT r{};
    GetWindowRect(form1().handle(), &r);
    return r.left == layout::kMainWindowPosition.x && r.top == layout::kMainWindowPosition.y &&
           r.bottom - r.top == layout::kMainStartHeight;
  })) << OuterRect(form1().handle());
  EXPECT_EQ(ClientWidth(), layout::kMainClientWidth);
  EXPECT_EQ(WindowText(form1().handle()), ToWide(layout::kMainWindowTitle));

  const LONG_PTR style = GetWindowLongPtrW(form1().handle(), GWL_STYLE);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
  EXPECT_TRUE(GetWindowLongPtrW(form1().handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(MainWindowTest, ControlsStandWhereTheLayoutSaysWithItsTexts) {
  for (const layout::ControlSpec& design : layout::kMainControls) {
    SCOPED_TRACE(std::string(design.name));
    HWND window = control(std::string(design.name).c_str());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(WindowText(window), ToWide(design.text));
    RECT r{};
    GetWindowRect(window, &r);
    MapWindowPoints(HWND_DESKTOP, form1().handle(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, design.rect.left);
    EXPECT_EQ(r.top, design.rect.top);
    if (design.kind == layout::ControlKind::kButton) {
      EXPECT_EQ(r.right - r.left, design.rect.width);
      EXPECT_EQ(r.bottom - r.top, design.rect.height);
      EXPECT_EQ(IsWindowEnabled(window) != FALSE, design.starts_enabled);
    }
  }
  // A label sizes itself to its text: the instructions fit the window.
  RECT instructions{};
  GetWindowRect(control("Label1"), &instructions);
  EXPECT_GT(instructions.right - instructions.left, 0);
  EXPECT_LE(instructions.right - instructions.left,
            layout::kMainClientWidth - layout::MainControl("Label1").rect.left);
}

TEST_F(MainWindowTest, EveryLabelShowsItsWholeTextInTheFontInUse) {
  for (const layout::ControlSpec& design : layout::kMainControls) {
    if (design.kind != layout::ControlKind::kLabel || design.text.empty()) continue;
    SCOPED_TRACE(std::string(design.name));
    HWND label = control(std::string(design.name).c_str());
    const std::wstring text = WindowText(label);
    HDC dc = GetDC(label);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    RECT r{};
    GetClientRect(label, &r);
    EXPECT_GT(extent.cx, 0);
    EXPECT_GE(r.right - r.left, extent.cx);
    EXPECT_GE(r.bottom - r.top, extent.cy);
  }
}

TEST_F(MainWindowTest, TabGoesThroughTheButtonsInTheirOrderFocusStartingOnTheLoadButton) {
  EXPECT_EQ(GetFocus(), control("Button2"));
  // Button1 is disabled until a load: Tab skips it.
  EXPECT_EQ(GetNextDlgTabItem(form1().handle(), control("Button2"), FALSE), control("Button3"));
  EXPECT_EQ(GetNextDlgTabItem(form1().handle(), control("Button3"), FALSE), control("Button2"));
  EnableWindow(control("Button1"), TRUE);
  EXPECT_EQ(GetNextDlgTabItem(form1().handle(), control("Button1"), FALSE), control("Button2"));
  EXPECT_EQ(GetNextDlgTabItem(form1().handle(), control("Button2"), FALSE), control("Button3"));
  EXPECT_EQ(GetNextDlgTabItem(form1().handle(), control("Button3"), FALSE), control("Button1"));
}

TEST_F(MainWindowTest, StartButtonDoesNothingBeforeALoad) {
  Click("Button1");
  PumpFor(std::chrono::milliseconds(100));
  EXPECT_TRUE(input->calls().empty() || std::none_of(input->calls().begin(), input->calls().end(),
                                                     [](const platform::InputCall& c) {
                                                       return c.kind == platform::CallKind::Confine;
                                                     }));
}

TEST_F(MainWindowTest, LoadThroughTheDialogGrowsTheWindowAndShowsTheOverlays) {
  // A Cyrillic name: the path goes through the wide calls whole.
  const std::filesystem::path file =
      WriteBmp(dir, std::filesystem::path(L"рисунок.bmp"), SolidImage(7, 5, {255, 0, 0}));
  LoadThroughDialog(file);

  EXPECT_EQ(Label("Label3"), ToWide(kFileLabelPrefix + PathForDisplay(file)));
  EXPECT_EQ(form1().preview().width(), 7);
  EXPECT_TRUE(IsWindowEnabled(control("Button1")));
  EXPECT_TRUE(PumpUntil([&] {
    RECT r{};
    GetWindowRect(form1().handle(), &r);
    return r.bottom - r.top == layout::kMainLoadedHeight;
  })) << OuterRect(form1().handle());
  EXPECT_EQ(ClientWidth(), layout::kMainClientWidth);
  EXPECT_TRUE(form2().IsShown());
  EXPECT_TRUE(form3().IsShown());

  // The dialog opens with the file chosen last.
  const std::filesystem::path second = WriteBmp(dir, "second.bmp", SolidImage(3, 2, {0, 0, 255}));
  std::wstring offered;
  LoadThroughDialog(second, &offered);
  EXPECT_NE(offered.find(L"рисунок"), std::wstring::npos) << app::ToUtf8(offered);
  EXPECT_EQ(form1().preview().width(), 3);
}

TEST_F(MainWindowTest, FailedLoadShowsTheLoaderMessageInTheErrorBoxAndChangesNothing) {
  const std::filesystem::path file = dir.Write("broken.bmp", std::vector<uint8_t>{'B', 'M', 1});
  const BoxSeen box = AnswerBox([&] { LoadThroughDialog(file); });
  EXPECT_EQ(box.caption, app::ApplicationTitle());
  EXPECT_EQ(box.text, L"Stream read error");
  EXPECT_EQ(Label("Label3"), ToWide(layout::MainControl("Label3").text));
  EXPECT_FALSE(IsWindowEnabled(control("Button1")));
  EXPECT_EQ(form1().OuterHeight(), layout::kMainStartHeight);
}

TEST_F(MainWindowTest, DroppedFileLoadsOnceTheDropHasReturned) {
  const std::filesystem::path file = WriteBmp(dir, "dropped.bmp", SolidImage(4, 3, {0, 255, 0}));
  SendMessageW(form1().handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(DropList(file)), 0);
  EXPECT_TRUE(form1().preview().empty());
  ASSERT_TRUE(PumpUntil([&] { return !form1().preview().empty(); }));
  EXPECT_EQ(form1().preview().width(), 4);
  EXPECT_EQ(Label("Label3"), ToWide(kFileLabelPrefix + PathForDisplay(file)));
}

void PutOnClipboard(HWND owner, UINT format, HGLOBAL data) {
  ASSERT_TRUE(OpenClipboard(owner));
  EmptyClipboard();
  if (data != nullptr) SetClipboardData(format, data);
  CloseClipboard();
}

TEST_F(MainWindowTest, PastedBitmapLoadsAsThePastedPicture) {
  const std::vector<uint8_t> file = EncodeBmp24(SolidImage(6, 2, {0, 0, 255}));
  // The clipboard's bitmap is the file without its 14-byte file header.
  HGLOBAL dib = GlobalAlloc(GHND, file.size() - 14);
  std::memcpy(GlobalLock(dib), file.data() + 14, file.size() - 14);
  GlobalUnlock(dib);
  PutOnClipboard(form1().handle(), CF_DIB, dib);

  form1().PasteFromClipboard();
  EXPECT_EQ(form1().preview(), SolidImage(6, 2, {0, 0, 255}));
  EXPECT_EQ(Label("Label3"), ToWide(std::string(kFileLabelPrefix) + kPastedPictureName));
}

TEST_F(MainWindowTest, PastedPngIsTakenBeforeTheBitmapWithItsTransparencyOnWhite) {
  // A browser's copy: the PNG, and a bitmap of the same picture without alpha.
  const std::vector<uint8_t> png = EncodePngRgb(SolidImage(3, 1, {0, 0, 0}), {255, 0, 255});
  HGLOBAL data = GlobalAlloc(GHND, png.size());
  std::memcpy(GlobalLock(data), png.data(), png.size());
  GlobalUnlock(data);
  const std::vector<uint8_t> file = EncodeBmp24(SolidImage(3, 1, {0, 0, 0}));
  HGLOBAL dib = GlobalAlloc(GHND, file.size() - 14);
  std::memcpy(GlobalLock(dib), file.data() + 14, file.size() - 14);
  GlobalUnlock(dib);
  ASSERT_TRUE(OpenClipboard(form1().handle()));
  EmptyClipboard();
  SetClipboardData(app::PngClipboardFormat(), data);
  SetClipboardData(CF_DIB, dib);
  CloseClipboard();

  form1().PasteFromClipboard();
  Image expected = SolidImage(3, 1, {0, 0, 0});
  expected.set_pixel(1, 0, {255, 255, 255});
  EXPECT_EQ(form1().preview(), expected);
  EXPECT_EQ(Label("Label3"), ToWide(std::string(kFileLabelPrefix) + kPastedPictureName));
}

TEST_F(MainWindowTest, DroppedPngLoads) {
  const std::filesystem::path file =
      dir.Write("dropped.png", EncodePngRgb(SolidImage(5, 2, {255, 0, 0})));
  SendMessageW(form1().handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(DropList(file)), 0);
  ASSERT_TRUE(PumpUntil([&] { return !form1().preview().empty(); }));
  EXPECT_EQ(form1().preview(), SolidImage(5, 2, {255, 0, 0}));
  EXPECT_EQ(Label("Label3"), ToWide(kFileLabelPrefix + PathForDisplay(file)));
}

TEST_F(MainWindowTest, PastedFileLoadsAsIfDropped) {
  const std::filesystem::path file = WriteBmp(dir, "copied.bmp", SolidImage(2, 2, {255, 0, 0}));
  PutOnClipboard(form1().handle(), CF_HDROP, DropList(file));
  form1().PasteFromClipboard();
  EXPECT_EQ(form1().preview().width(), 2);
  EXPECT_EQ(Label("Label3"), ToWide(kFileLabelPrefix + PathForDisplay(file)));
}

TEST_F(MainWindowTest, PasteWithNothingOnTheClipboardSaysSo) {
  PutOnClipboard(form1().handle(), CF_TEXT, nullptr);
  const BoxSeen box = AnswerBox([&] { form1().PasteFromClipboard(); });
  EXPECT_EQ(box.text, ToWide(kNothingToPasteMessage));
  EXPECT_TRUE(form1().preview().empty());
}

TEST_F(MainWindowTest, ClosingTheMainWindowEndsTheMessageLoop) {
  PostMessageW(form1().handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(program->Run(), 0);
}

}  // namespace
}  // namespace dotweaver::testing
