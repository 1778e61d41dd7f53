#include "app/win32/window_frame.h"

namespace dotweaver::app {
namespace {

using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

FrameSize FrameOf(const RECT& outer) {
  return {outer.right - outer.left, outer.bottom - outer.top};
}

int SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

}  // namespace

FrameSize WindowFrameAt(DWORD style, DWORD extended_style, UINT dpi) {
  // Looked up, so that the program also starts on a Windows without it.
  static const auto adjust = reinterpret_cast<AdjustForDpi>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
  RECT outer{0, 0, 0, 0};
  if (adjust != nullptr && adjust(&outer, style, FALSE, extended_style, dpi)) return FrameOf(outer);
  outer = RECT{0, 0, 0, 0};
  AdjustWindowRectEx(&outer, style, FALSE, extended_style);
  const FrameSize system = FrameOf(outer);
  const int system_dpi = SystemDpi();
  return {MulDiv(system.width, static_cast<int>(dpi), system_dpi),
          MulDiv(system.height, static_cast<int>(dpi), system_dpi)};
}

}  // namespace dotweaver::app
