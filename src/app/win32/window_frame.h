#pragma once

#include <windows.h>

namespace dotweaver::app {

// What a window's title bar and frame add to its client area, device pixels.
struct FrameSize {
  int width = 0;
  int height = 0;
};

// The frame of a window of `style` and `extended_style` (no menu bar) as the
// system draws it at `dpi` dots per inch (AdjustWindowRectExForDpi, Windows
// 10 1607 and later); elsewhere the frame at the system's DPI, in
// proportion.
FrameSize WindowFrameAt(DWORD style, DWORD extended_style, UINT dpi);

}  // namespace dotweaver::app
