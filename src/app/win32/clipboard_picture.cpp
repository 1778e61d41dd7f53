#include "app/win32/clipboard_picture.h"

// After windows.h, which it needs.
#include <shellapi.h>

#include <span>
#include <string>

#include "core/picture/bmp/bmp_from_dib.h"

namespace dotweaver::app {

std::optional<std::filesystem::path> FirstDroppedFile(HDROP drop) {
  if (drop == nullptr || DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) == 0) return std::nullopt;
  const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
  std::wstring name(length + 1, L'\0');
  DragQueryFileW(drop, 0, name.data(), length + 1);
  name.resize(length);
  if (name.empty()) return std::nullopt;
  return std::filesystem::path(name);
}

ClipboardPicture ReadClipboardPicture(HWND owner) {
  ClipboardPicture found;
  if (!OpenClipboard(owner)) return found;
  if (HANDLE files = GetClipboardData(CF_HDROP); files != nullptr) {
    found.file = FirstDroppedFile(static_cast<HDROP>(files));
  }
  if (!found.file) {
    if (HANDLE dib = GetClipboardData(CF_DIB); dib != nullptr) {
      if (const void* bytes = GlobalLock(dib); bytes != nullptr) {
        found.bmp = BmpFileFromDib(
            std::span<const uint8_t>(static_cast<const uint8_t*>(bytes), GlobalSize(dib)));
        GlobalUnlock(dib);
      }
    }
  }
  CloseClipboard();
  return found;
}

}  // namespace dotweaver::app
