#pragma once

#include <QWidget>

namespace dotweaver::app {

// What the crosshair window and the picture window share: a borderless,
// stay-on-top window that the user drags by any mouse button, and that keeps
// its own screen position (Left, Top) while hidden.
class OverlayWindow : public QWidget {
  Q_OBJECT

 public:
  // Left and Top: screen pixels of the top-left of the client area, which is
  // the whole window. The window keeps them itself: the toolkit's idea of a
  // re-shown frameless window's position has been seen wrong under a window
  // manager, so the window is placed from them on every show.
  int Left();
  int Top();
  void SetLeft(int left);
  void SetTop(int top);

  // Makes the window visible at Left, Top and brings it to the front.
  void Show();
  // Raises the window above every other and sends that to the server; for
  // desktops that do not keep stay-on-top windows above later ones.
  void KeepOnTop();

  // The drag: each window keeps its own.
  struct Drag {
    bool dragging = false;
    int start_x = 0;
    int start_y = 0;
    int start_top = 0;
    int start_left = 0;
  };
  const Drag& drag() const { return drag_; }

 public slots:
  void FormMouseDown();
  void FormMouseMove();
  void FormMouseUp();

 protected:
  OverlayWindow(int left, int top);

  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Place();

  int left_;
  int top_;
  Drag drag_;
};

}  // namespace dotweaver::app
