#pragma once

#include <QWidget>

#include "core/front_end/overlay_drag.h"
#include "platform/input_backend.h"

namespace dotweaver::app {

// What the crosshair window and the picture window share: a borderless
// tool window that stays on top, keeps out of task bars and window
// switchers, and that the user drags by any mouse button. Its position
// bookkeeping and drag live in an OverlayDrag; the window places itself at
// the primary monitor's origin plus Left/Top.
class OverlayWindow : public QWidget {
  Q_OBJECT

 public:
  // Left and Top: screen coordinates of the top-left client pixel, which is
  // the whole window. The window keeps them itself: the toolkit's idea of a
  // re-shown frameless window's position has been seen wrong under a window
  // manager, so the window is placed from them on every show.
  int Left();
  int Top();
  void SetLeft(int left);
  void SetTop(int top);

  // Where the top-left client pixel stands on the screen now, read from the
  // window system, whatever moved the window; Left/Top while it is hidden.
  ScreenPoint ScreenPosition();
  // Takes ScreenPosition() as Left/Top, so that the window is shown again
  // where it really stood even when a window manager moved it.
  void KeepScreenPosition();

  // Makes the window visible at Left, Top and brings it to the front.
  void Show();
  // Raises the window above every other and sends that to the server; for
  // desktops that do not keep stay-on-top windows above later ones.
  void KeepOnTop();

  const OverlayDrag& drag() const { return drag_; }

 public slots:
  void FormMouseDown();
  void FormMouseMove();
  void FormMouseUp();

 protected:
  // `input` gives the primary monitor's origin; it must outlive the window.
  OverlayWindow(platform::InputBackend& input, ScreenPoint start);

  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // Screen point <-> the toolkit's global (window-system) coordinates.
  QPoint ToGlobal(ScreenPoint point);
  ScreenPoint Pointer();
  void Place();

  platform::InputBackend& input_;
  OverlayDrag drag_;
};

}  // namespace dotweaver::app
