#include "app/qt/overlay_window.h"

#include <QCursor>
#include <QMouseEvent>
#include <QWindow>

#include "app/qt/window_system.h"

namespace dotweaver::app {

OverlayWindow::OverlayWindow(platform::InputBackend& input, ScreenPoint start)
    : QWidget(nullptr), input_(input), drag_(start) {
  Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
  // A tiling compositor would tile or centre a managed window: there the
  // overlays bypass the window manager, as pop-up menus do, to stand where
  // they are put and follow their drags.
  if (input_.OverlaysBypassWindowManager()) flags |= Qt::X11BypassWindowManagerHint;
  setWindowFlags(flags);
  // Only the main window ends the program when it closes.
  setAttribute(Qt::WA_QuitOnClose, false);
  // Moves arrive with no button held too, as a drag by a button released
  // elsewhere still follows the pointer.
  setMouseTracking(true);
  move(ToGlobal(drag_.position()));
}

int OverlayWindow::Left() { return drag_.left(); }

int OverlayWindow::Top() { return drag_.top(); }

void OverlayWindow::SetLeft(int left) {
  drag_.set_left(left);
  Place();
}

void OverlayWindow::SetTop(int top) {
  drag_.set_top(top);
  Place();
}

QPoint OverlayWindow::ToGlobal(ScreenPoint point) {
  const ScreenPoint origin = input_.PrimaryScreenOrigin();
  return {origin.x + point.x, origin.y + point.y};
}

ScreenPoint OverlayWindow::Pointer() {
  const ScreenPoint origin = input_.PrimaryScreenOrigin();
  const QPoint global = QCursor::pos();
  return {global.x() - origin.x, global.y() - origin.y};
}

void OverlayWindow::Place() {
  move(ToGlobal(drag_.position()));
  FlushDisplay();
}

ScreenPoint OverlayWindow::ScreenPosition() {
  const std::optional<QPoint> now = ClientOriginNow(*this);
  if (!now) return drag_.position();
  const ScreenPoint origin = input_.PrimaryScreenOrigin();
  return {now->x() - origin.x, now->y() - origin.y};
}

void OverlayWindow::KeepScreenPosition() { drag_.set_position(ScreenPosition()); }

void OverlayWindow::Show() {
  const bool was_hidden = !isVisible();
  if (was_hidden) KeepOffTaskBar(*this);
  show();
  if (was_hidden) {
    // The toolkit may place a re-shown window by a stale position of its own.
    windowHandle()->setFramePosition(ToGlobal(drag_.position()));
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
  // A window manager may have moved the window since it was placed: the drag
  // starts from where it really stands.
  KeepScreenPosition();
  drag_.Press(Pointer());
}

void OverlayWindow::FormMouseMove() {
  drag_.Move([this] { return Pointer(); }, [this] { Place(); });
}

void OverlayWindow::FormMouseUp() { drag_.Release(); }

void OverlayWindow::mousePressEvent(QMouseEvent*) { FormMouseDown(); }
void OverlayWindow::mouseMoveEvent(QMouseEvent*) { FormMouseMove(); }
void OverlayWindow::mouseReleaseEvent(QMouseEvent*) { FormMouseUp(); }

}  // namespace dotweaver::app
