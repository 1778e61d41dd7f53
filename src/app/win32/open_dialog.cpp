#include "app/win32/open_dialog.h"

#include <commdlg.h>

#include <vector>

#include "app/win32/wide_text.h"
#include "core/picture/picture_name_filters.h"

namespace dotweaver::app {
namespace {

// Room for the longest path the wide calls take.
constexpr size_t kPathRoom = 32768;

}  // namespace

std::wstring OpenDialogFilter() {
  std::wstring filter;
  for (const PictureNameFilter& entry : PictureNameFilters()) {
    std::wstring patterns = ToWide(entry.patterns);
    filter += ToWide(entry.name) + L" (" + patterns + L")";
    filter += L'\0';
    for (wchar_t& c : patterns) {
      if (c == L' ') c = L';';
    }
    filter += patterns;
    filter += L'\0';
  }
  filter += L'\0';
  return filter;
}

std::optional<std::filesystem::path> AskOpenFile(HWND owner,
                                                 const std::filesystem::path& last_file) {
  const std::wstring filter = OpenDialogFilter();
  std::vector<wchar_t> file(kPathRoom, L'\0');
  const std::wstring last = last_file.wstring();
  if (last.size() < file.size()) last.copy(file.data(), last.size());

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
  if (!GetOpenFileNameW(&dialog)) return std::nullopt;
  return std::filesystem::path(std::wstring(file.data()));
}

namespace {

std::optional<std::filesystem::path> AskEditorFile(HWND owner, bool save) {
  std::wstring filter = ToWide("Редактор (*.json)");
  filter += std::wstring(L"\0*.json\0", 8);
  filter += ToWide("Все файлы");
  filter += std::wstring(L"\0*\0\0", 4);
  std::vector<wchar_t> file(kPathRoom, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrDefExt = L"json";
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR |
                 (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
  const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
  if (!chosen) return std::nullopt;
  return std::filesystem::path(std::wstring(file.data()));
}

}  // namespace

std::optional<std::filesystem::path> AskOpenEditorFile(HWND owner) {
  return AskEditorFile(owner, false);
}

std::optional<std::filesystem::path> AskSaveEditorFile(HWND owner) {
  return AskEditorFile(owner, true);
}

}  // namespace dotweaver::app
