#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace dotweaver::app {

// What Ctrl+V finds on the clipboard: a file (a file manager's copy), else a
// picture as file bytes: a PNG where a program put one (browsers do, with
// its transparency), else a BMP file made from the device-independent
// bitmap; else neither.
struct ClipboardPicture {
  std::optional<std::filesystem::path> file;
  std::vector<uint8_t> encoded;
};

// The clipboard format programs put PNG file bytes in ("PNG").
UINT PngClipboardFormat();

// Reads the clipboard for `owner` and closes it again before returning, so
// that what is done with the picture may open dialogs.
ClipboardPicture ReadClipboardPicture(HWND owner);

// The first file named by a list of dropped or copied files; nothing when it
// names none.
std::optional<std::filesystem::path> FirstDroppedFile(HDROP drop);

}  // namespace dotweaver::app
