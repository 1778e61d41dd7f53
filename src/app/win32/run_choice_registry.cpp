#include "app/win32/run_choice_registry.h"

#include <windows.h>

#include <vector>

#include "app/win32/wide_text.h"

namespace dotweaver::app {

StoredChoices ReadRegistryRunChoices(const std::wstring& key) {
  StoredChoices stored;
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) {
    return stored;
  }
  for (const std::string& name : RunChoiceKeys()) {
    const std::wstring value_name = ToWide(name);
    DWORD type = 0;
    DWORD bytes = 0;
    if (RegQueryValueExW(opened, value_name.c_str(), nullptr, &type, nullptr, &bytes) !=
            ERROR_SUCCESS ||
        type != REG_SZ) {
      continue;
    }
    std::vector<wchar_t> text(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegQueryValueExW(opened, value_name.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(text.data()), &bytes) != ERROR_SUCCESS) {
      continue;
    }
    // The stored size may or may not count a terminating null.
    stored[name] = ToUtf8(std::wstring(text.data()));
  }
  RegCloseKey(opened);
  return stored;
}

void WriteRegistryRunChoices(const std::wstring& key, const StoredChoices& changed) {
  HKEY opened = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                      &opened, nullptr) != ERROR_SUCCESS) {
    return;
  }
  for (const auto& [name, value] : changed) {
    const std::wstring text = ToWide(value);
    RegSetValueExW(opened, ToWide(name).c_str(), 0, REG_SZ,
                   reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  }
  RegCloseKey(opened);
}

}  // namespace dotweaver::app
