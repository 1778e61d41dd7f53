#include "app/win32/run_menu.h"

#include "app/win32/wide_text.h"

namespace dotweaver::app {

HMENU CreateRunMenu(const std::vector<RunMenuItem>& items) {
  HMENU menu = CreatePopupMenu();
  for (size_t i = 0; i < items.size(); ++i) {
    const RunMenuItem& item = items[i];
    if (item.kind == RunMenuItemKind::kSeparator) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    const std::wstring text = ToWide(item.text);
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
    const bool exclusive =
        item.kind == RunMenuItemKind::kPace || item.kind == RunMenuItemKind::kScale ||
        item.kind == RunMenuItemKind::kEditor || item.kind == RunMenuItemKind::kBrush;
    info.fType = MFT_STRING | (exclusive ? MFT_RADIOCHECK : 0);
    info.fState =
        (item.checked ? MFS_CHECKED : MFS_UNCHECKED) | (item.enabled ? MFS_ENABLED : MFS_DISABLED);
    info.wID = static_cast<UINT>(i + 1);
    info.dwTypeData = const_cast<wchar_t*>(text.c_str());
    InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &info);
  }
  return menu;
}

std::optional<std::string> TrackRunMenu(HWND owner, POINT at,
                                        const std::vector<RunMenuItem>& items) {
  HMENU menu = CreateRunMenu(items);
  // The menu closes when the user clicks elsewhere only while its owner is
  // the foreground window.
  SetForegroundWindow(owner);
  const UINT chosen = static_cast<UINT>(TrackPopupMenu(
      menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, at.x,
      at.y, 0, owner, nullptr));
  DestroyMenu(menu);
  if (chosen == 0 || chosen > items.size()) return std::nullopt;
  return items[chosen - 1].id;
}

}  // namespace dotweaver::app
