#include "platform/win32/win32_screen_reader.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "platform/desktop_errors.h"
#include "platform/win32/dpi_awareness.h"

namespace dotweaver::platform {

namespace {

// The GDI objects of one read, released in reverse order whatever happens.
class ScreenCopy {
 public:
  ScreenCopy(int width, int height) {
    screen_ = GetDC(nullptr);
    if (screen_ == nullptr) return;
    memory_ = CreateCompatibleDC(screen_);
    if (memory_ == nullptr) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // rows top first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    bitmap_ = CreateDIBSection(screen_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    if (bitmap_ == nullptr) return;
    previous_ = SelectObject(memory_, bitmap_);
  }
  ~ScreenCopy() {
    if (previous_ != nullptr) SelectObject(memory_, previous_);
    if (bitmap_ != nullptr) DeleteObject(bitmap_);
    if (memory_ != nullptr) DeleteDC(memory_);
    if (screen_ != nullptr) ReleaseDC(nullptr, screen_);
  }
  ScreenCopy(const ScreenCopy&) = delete;
  ScreenCopy& operator=(const ScreenCopy&) = delete;

  // Copies the screen's pixels from (x, y), in the system's coordinates, on.
  bool Copy(int x, int y, int width, int height) {
    if (previous_ == nullptr) return false;
    if (!BitBlt(memory_, 0, 0, width, height, screen_, x, y, SRCCOPY | CAPTUREBLT)) return false;
    GdiFlush();
    return true;
  }
  // Blue, green, red and an unused byte per pixel, rows top first.
  const uint8_t* bits() const { return static_cast<const uint8_t*>(bits_); }

 private:
  HDC screen_ = nullptr;
  HDC memory_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  void* bits_ = nullptr;
};

}  // namespace

Result<std::unique_ptr<Win32ScreenReader>> Win32ScreenReader::Open(
    std::function<ScreenPoint()> primary_origin) {
  // Without DPI awareness GDI would hand over a scaled-down screen.
  MakeProcessDpiAware();
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) {
    return Error{ErrorCause::kScreenNotRead,
                 "cannot read the screen: Windows gives this program no access to it"};
  }
  ReleaseDC(nullptr, screen);
  return std::unique_ptr<Win32ScreenReader>(new Win32ScreenReader(std::move(primary_origin)));
}

Win32ScreenReader::Win32ScreenReader(std::function<ScreenPoint()> primary_origin)
    : primary_origin_(std::move(primary_origin)) {}

Result<ScreenImage> Win32ScreenReader::ReadScreen(const ScreenRect& rect) {
  const ScreenPoint origin = primary_origin_ ? primary_origin_() : ScreenPoint{};
  // The virtual screen in screen coordinates, clipped to what 32 bits hold.
  auto clamp = [](int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
  };
  const int64_t left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int64_t top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const ScreenRect screen{clamp(left - origin.x), clamp(top - origin.y),
                          clamp(left + GetSystemMetrics(SM_CXVIRTUALSCREEN) - origin.x),
                          clamp(top + GetSystemMetrics(SM_CYVIRTUALSCREEN) - origin.y)};
  ScreenImage image(rect, Intersect(rect, screen));
  const ScreenRect& part = image.readable();
  const int width = part.right - part.left;
  const int height = part.bottom - part.top;
  if (width == 0 || height == 0) return image;

  ScreenCopy copy(width, height);
  if (!copy.Copy(static_cast<int>(int64_t{part.left} + origin.x),
                 static_cast<int>(int64_t{part.top} + origin.y), width, height)) {
    return ScreenNotReadError();
  }
  const uint8_t* pixel = copy.bits();
  for (int32_t y = part.top; y < part.bottom; ++y) {
    for (int32_t x = part.left; x < part.right; ++x, pixel += 4) {
      image.set({x, y}, {pixel[2], pixel[1], pixel[0]});
    }
  }
  return image;
}

}  // namespace dotweaver::platform
