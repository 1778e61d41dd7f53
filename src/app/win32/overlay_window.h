#pragma once

#include <windows.h>

#include "core/front_end/overlay_drag.h"
#include "platform/input_backend.h"

namespace dotweaver::app {

// What the crosshair window and the picture window share: a borderless
// topmost tool window (kept off the taskbar and the window switcher) that the
// user drags by any mouse button. Its position bookkeeping and drag live in
// an OverlayDrag: Left/Top are screen coordinates of the top-left client
// pixel, which is the whole window, and the window stands at the primary
// monitor's origin plus them.
//
// The drag takes the pointer capture on a press, so that moves and the
// release reach the window wherever the pointer goes; the system's own
// caption drag (HTCAPTION) is not used, as wine does not move such windows.
class OverlayWindow {
 public:
  virtual ~OverlayWindow();
  OverlayWindow(const OverlayWindow&) = delete;
  OverlayWindow& operator=(const OverlayWindow&) = delete;

  HWND handle() const { return window_; }
  bool IsShown() const;

  int Left() const { return drag_.left(); }
  int Top() const { return drag_.top(); }

  // Where the top-left client pixel stands on the screen now, read from the
  // system (ClientToScreen), whatever moved the window; Left/Top while it is
  // hidden.
  ScreenPoint ScreenPosition();
  // Takes ScreenPosition() as Left/Top.
  void KeepScreenPosition();

  // Makes the window visible at Left, Top and brings it to the front of the
  // topmost windows, without taking the keyboard focus.
  void Show();
  // Raises the shown window to the front of the topmost windows again.
  void KeepOnTop();
  // Hides the window; it keeps Left/Top.
  void Hide();

  const OverlayDrag& drag() const { return drag_; }

 protected:
  // `input` gives the primary monitor's origin; it must outlive the window.
  // `extended_style` is added to the topmost tool window's.
  OverlayWindow(platform::InputBackend& input, ScreenPoint start, const wchar_t* caption, int width,
                int height, DWORD extended_style = 0);

  // Paints the client area between BeginPaint and EndPaint.
  virtual void Paint(HDC dc) = 0;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);

  void FormMouseDown();
  void FormMouseMove();
  void FormMouseUp();

  ScreenPoint Pointer();
  void Place();

  platform::InputBackend& input_;
  OverlayDrag drag_;
  HWND window_ = nullptr;
};

}  // namespace dotweaver::app
