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

namespace {

// The bytes of the clipboard's data in `format`; empty when there are none.
std::vector<uint8_t> ClipboardBytes(UINT format) {
  HANDLE data = format != 0 ? GetClipboardData(format) : nullptr;
  if (data == nullptr) return {};
  std::vector<uint8_t> bytes;
  if (const void* locked = GlobalLock(data); locked != nullptr) {
    const auto* begin = static_cast<const uint8_t*>(locked);
    bytes.assign(begin, begin + GlobalSize(data));
    GlobalUnlock(data);
  }
  return bytes;
}

}  // namespace

UINT PngClipboardFormat() { return RegisterClipboardFormatW(L"PNG"); }

ClipboardPicture ReadClipboardPicture(HWND owner) {
  ClipboardPicture found;
  if (!OpenClipboard(owner)) return found;
  if (HANDLE files = GetClipboardData(CF_HDROP); files != nullptr) {
    found.file = FirstDroppedFile(static_cast<HDROP>(files));
  }
  if (!found.file) found.encoded = ClipboardBytes(PngClipboardFormat());
  if (!found.file && found.encoded.empty()) {
    const std::vector<uint8_t> dib = ClipboardBytes(CF_DIB);
    if (!dib.empty()) found.encoded = BmpFileFromDib(dib);
  }
  CloseClipboard();
  return found;
}

}  // namespace dotweaver::app
