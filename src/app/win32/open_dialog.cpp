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

namespace {

// Runs the system's open or save dialog over `owner` with `filter` (as
// GetOpenFileNameW reads it), starting from `start` (none when empty).
std::optional<std::filesystem::path> RunFileDialog(HWND owner, const std::wstring& filter,
                                                   const std::filesystem::path& start, bool save,
                                                   DWORD flags, const wchar_t* extension) {
  std::vector<wchar_t> file(kPathRoom, L'\0');
  const std::wstring initial = start.wstring();
  if (initial.size() < file.size()) initial.copy(file.data(), initial.size());

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrDefExt = extension;
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR | flags;
  const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
  if (!chosen) return std::nullopt;
  return std::filesystem::path(std::wstring(file.data()));
}

std::wstring EditorDialogFilter() {
  std::wstring filter = ToWide("Редактор (*.json)");
  filter += std::wstring(L"\0*.json\0", 8);
  filter += ToWide("Все файлы");
  filter += std::wstring(L"\0*\0\0", 4);
  return filter;
}

}  // namespace

std::optional<std::filesystem::path> AskOpenFile(HWND owner,
                                                 const std::filesystem::path& last_file) {
  return RunFileDialog(owner, OpenDialogFilter(), last_file, false, 0, nullptr);
}

std::optional<std::filesystem::path> AskOpenEditorFile(HWND owner) {
  return RunFileDialog(owner, EditorDialogFilter(), {}, false,
                       OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, L"json");
}

std::optional<std::filesystem::path> AskSaveEditorFile(HWND owner) {
  return RunFileDialog(owner, EditorDialogFilter(), {}, true, OFN_OVERWRITEPROMPT, L"json");
}

}  // namespace dotweaver::app
