#include "app/win32/run_menu.h"

#include <algorithm>

#include "app/win32/wide_text.h"
#include "app_fixture.h"
#include "core/front_end/scaled_layout.h"
#include "support/pictures.h"

namespace dotweaver::testing {
namespace {

class RunMenuTest : public AppTest {
 protected:
  // Queues the keys that choose item `id` of the menu for the current
  // choices: the menu's own loop reads them once it runs. From no
  // selection, each Down moves to the next item that is no separator.
  void QueueChoice(const std::string& id) {
    const std::vector<RunMenuItem> items = RunMenuItems(form1().run_choices());
    int downs = 0;
    bool found = false;
    for (const RunMenuItem& item : items) {
      if (item.kind == RunMenuItemKind::kSeparator) continue;
      ++downs;
      if (item.id == id) {
        found = true;
        break;
      }
    }
    ASSERT_TRUE(found) << "no menu item " << id;
    for (int i = 0; i < downs; ++i) PostKey(VK_DOWN);
    PostKey(VK_RETURN);
  }
  void PostKey(WPARAM key) {
    PostMessageW(form1().handle(), WM_KEYDOWN, key, 1);
    PostMessageW(form1().handle(), WM_KEYUP, key, 1u | (3u << 30));
  }
  POINT Inside() {
    POINT at{300, 20};
    ClientToScreen(form1().handle(), &at);
    return at;
  }
};

TEST_F(RunMenuTest, MenuShowsTheModelsItemsChecksAndStates) {
  RunChoiceOverrides overrides;
  overrides.pause_ms = 7;
  StartProgram(overrides);
  const std::vector<RunMenuItem> items = RunMenuItems(form1().run_choices());
  HMENU menu = app::CreateRunMenu(items);
  ASSERT_EQ(GetMenuItemCount(menu), static_cast<int>(items.size()));
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(items[i].id);
    const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    if (items[i].kind == RunMenuItemKind::kSeparator) {
      EXPECT_TRUE(state & MF_SEPARATOR);
      continue;
    }
    wchar_t text[256] = {};
    GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(text), app::ToWide(items[i].text));
    EXPECT_EQ((state & MF_CHECKED) != 0, items[i].checked);
    EXPECT_EQ((state & MF_GRAYED) != 0, !items[i].enabled);
  }
  // The pace given on the command line: one more item, checked and disabled.
  EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const RunMenuItem& item) {
    return item.kind == RunMenuItemKind::kPace && item.checked && !item.enabled;
  }));
  DestroyMenu(menu);
}

TEST_F(RunMenuTest, ChoiceFromTheMenuHoldsIsStoredAndIsReadAtTheNextStart) {
  StartProgram();
  QueueChoice("verify");
  form1().ShowRunMenu(Inside());
  EXPECT_TRUE(form1().run_choices().verify);
  EXPECT_TRUE(form1().controller().pass_options().verify);
  EXPECT_EQ(StoredValue(L"verify"), L"true");

  QueueChoice("pace:fastest");
  form1().ShowRunMenu(Inside());
  EXPECT_EQ(StoredValue(L"pace"), L"fastest");

  StopProgram();
  StartProgram();
  EXPECT_TRUE(form1().run_choices().verify);
  EXPECT_EQ(PaceOfPause(form1().run_choices().pause_ms), Pace::kFastest);
}

TEST_F(RunMenuTest, CommandLineChoicesHoldButAreNotStored) {
  RunChoiceOverrides overrides;
  overrides.pause_ms = 7;
  overrides.dither = true;
  StartProgram(overrides);
  EXPECT_EQ(form1().run_choices().pause_ms, 7);
  EXPECT_TRUE(form1().controller().import_options().dither);
  QueueChoice("fit");
  form1().ShowRunMenu(Inside());
  EXPECT_TRUE(form1().run_choices().fit);
  EXPECT_EQ(StoredValue(L"fit"), L"true");
  EXPECT_EQ(StoredValue(L"pace"), std::nullopt);
  EXPECT_EQ(StoredValue(L"dither"), std::nullopt);
}

TEST_F(RunMenuTest, RightClickAndTheMenuKeyOpenIt) {
  StartProgram();
  PostMessageW(form1().handle(), WM_RBUTTONUP, 0, MAKELPARAM(300, 20));
  QueueChoice("dither");
  PumpUntil([&] { return form1().run_choices().dither; });
  EXPECT_TRUE(form1().run_choices().dither);

  PostMessageW(control("Button2"), WM_KEYDOWN, VK_APPS, 1);
  QueueChoice("dither");
  PumpUntil([&] { return !form1().run_choices().dither; });
  EXPECT_FALSE(form1().run_choices().dither);
}

TEST_F(RunMenuTest, NoPassBeginsWhileTheMenuIsOpen) {
  StartProgram();
  input->HoldKeyAlways(platform::Key::F2);
  input->HoldKeyAlways(platform::Key::Control);
  const auto key_queries = [&] {
    return std::count_if(
        input->calls().begin(), input->calls().end(),
        [](const platform::InputCall& c) { return c.kind == platform::CallKind::KeyQuery; });
  };
  const auto before = key_queries();
  // Several of the main window's ticks come inside the menu's own loop
  // before this closes it.
  SetTimer(nullptr, 0, 500, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    EndMenu();
  });
  form1().ShowRunMenu(Inside());
  EXPECT_EQ(key_queries(), before);
  // Once it is closed, the next tick sees the resume gesture.
  EXPECT_TRUE(PumpUntil([&] { return key_queries() > before; }));
}

TEST_F(RunMenuTest, ScaleChoiceResizesTheShownOverlaysToIt) {
  desktop_scale_thousandths = 1250;
  StartProgram();
  LoadByDrop(WriteBmp(dir, "scaled.bmp", SolidImage(20, 9, {0, 0, 255})));
  ASSERT_TRUE(form3().IsShown());
  const auto sizes = [&] {
    return OuterRect(form2().handle()) + " " + OuterRect(form3().handle());
  };
  const auto at = [](DisplayScale scale) {
    const int crosshair = layout::CrosshairSizeAt(scale);
    return Rect(layout::kCrosshairStart.x, layout::kCrosshairStart.y, crosshair, crosshair) + " " +
           Rect(layout::kPictureWindowStart.x, layout::kPictureWindowStart.y,
                layout::ScaledLength(scale, 20), layout::ScaledLength(scale, 9));
  };
  // "As the desktop" at first: the desktop's 1.25.
  EXPECT_EQ(sizes(), at(*DisplayScale::FromThousandths(1250)));
  QueueChoice("scale:2");
  form1().ShowRunMenu(Inside());
  EXPECT_EQ(sizes(), at(*DisplayScale::FromThousandths(2000)));
  EXPECT_EQ(sizes(),
            Rect(layout::kCrosshairStart.x, layout::kCrosshairStart.y, 61, 61) + " " +
                Rect(layout::kPictureWindowStart.x, layout::kPictureWindowStart.y, 40, 18));
  QueueChoice("scale:1");
  form1().ShowRunMenu(Inside());
  EXPECT_EQ(sizes(), at(DisplayScale()));
}

}  // namespace
}  // namespace dotweaver::testing
