#pragma once

#include <string>

#include "core/front_end/run_choices.h"

// Where the Windows front end keeps the run choices: string values in the
// user's registry, one per key of core/front_end/run_choices.h, under the key the Qt
// front end's settings use on Windows.
namespace dotweaver::app {

// Under HKEY_CURRENT_USER.
inline constexpr const wchar_t* kRunChoicesRegistryKey = L"Software\\Dotweaver\\Dotweaver\\run";

// What `key` (under HKEY_CURRENT_USER) holds for the run choices' keys;
// values never written, or not strings, are left out.
StoredChoices ReadRegistryRunChoices(const std::wstring& key);
// Writes `changed` over what `key` holds, making the key when it is missing.
void WriteRegistryRunChoices(const std::wstring& key, const StoredChoices& changed);

}  // namespace dotweaver::app
