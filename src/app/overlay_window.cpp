#include "app/overlay_window.h"

#include <QCursor>
#include <QMouseEvent>
#include <QWindow>

#include "app/window_system.h"

namespace dotweaver::app {

OverlayWindow::OverlayWindow(int left, int top) : QWidget(nullptr), left_(left), top_(top) {
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  // Only the main window ends the program when it closes.
  setAttribute(Qt::WA_QuitOnClose, false);
  // Moves arrive with no button held too, as a drag by a button released
  // elsewhere still follows the pointer.
  setMouseTracking(true);
  move(left_, top_);
}

int OverlayWindow::Left() { return left_; }

int OverlayWindow::Top() { return top_; }

void OverlayWindow::SetLeft(int left) {
  left_ = left;
  Place();
}

void OverlayWindow::SetTop(int top) {
  top_ = top;
  Place();
}

void OverlayWindow::Place() {
  move(left_, top_);
  FlushDisplay();
}

void OverlayWindow::Show() {
  const bool was_hidden = !isVisible();
  show();
  if (was_hidden) {
    // The toolkit may place a re-shown window by a stale position of its own.
    windowHandle()->setFramePosition(QPoint(left_, top_));
  }
  raise();
  FlushDisplay();
}

void OverlayWindow::KeepOnTop() {
  if (!isVisible()) return;
  raise();
  FlushDisplay();
}

void OverlayWindow::FormMouseDown() {
  drag_.dragging = true;
  drag_.start_x = QCursor::pos().x();
  drag_.start_y = QCursor::pos().y();
  drag_.start_top = Top();
  drag_.start_left = Left();
}

void OverlayWindow::FormMouseMove() {
  if (!drag_.dragging) return;
  // Vertically first, then from a fresh pointer reading horizontally.
  SetTop(QCursor::pos().y() + drag_.start_top - drag_.start_y);
  SetLeft(QCursor::pos().x() + drag_.start_left - drag_.start_x);
}

void OverlayWindow::FormMouseUp() { drag_.dragging = false; }

void OverlayWindow::mousePressEvent(QMouseEvent*) { FormMouseDown(); }
void OverlayWindow::mouseMoveEvent(QMouseEvent*) { FormMouseMove(); }
void OverlayWindow::mouseReleaseEvent(QMouseEvent*) { FormMouseUp(); }

}  // namespace dotweaver::app
