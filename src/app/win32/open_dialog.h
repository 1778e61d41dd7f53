#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>

namespace dotweaver::app {

// The file-open dialog's filter: PictureNameFilters(), each as its name with
// its patterns, then its patterns separated by ';'; pairs and the end marked
// by L'\0' as GetOpenFileNameW reads them.
std::wstring OpenDialogFilter();

// Runs the system's file-open dialog over `owner` on the picture filters (the
// first the default), opening with `last_file` (none when empty). As with the
// platform's default options, a typed name need not exist: the loader then
// reports it. Returns the chosen path from the wide name the dialog gives, or
// nothing when the user cancels.
std::optional<std::filesystem::path> AskOpenFile(HWND owner,
                                                 const std::filesystem::path& last_file);

// The system's dialogs for an editor file (JSON) to read, which must exist,
// and to write, which asks before replacing a file and adds ".json" to a
// name without an extension. Nothing when the user cancels.
std::optional<std::filesystem::path> AskOpenEditorFile(HWND owner);
std::optional<std::filesystem::path> AskSaveEditorFile(HWND owner);

}  // namespace dotweaver::app
