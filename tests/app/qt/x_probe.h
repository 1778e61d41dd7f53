#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <vector>

typedef struct _XDisplay Display;

namespace dotweaver::testing {

// A second, independent connection to the X server: sees the windows as the
// server has them, and drives the real pointer through XTest.
class XProbe {
 public:
  using Window = unsigned long;

  XProbe();
  ~XProbe();
  XProbe(const XProbe&) = delete;
  XProbe& operator=(const XProbe&) = delete;

  // Replaces the X resources of the screen (the root window's
  // RESOURCE_MANAGER, as xrdb -load does) with `text`, e.g. "Xft.dpi:\t120\n";
  // programs read them when they connect.
  static void LoadResources(const char* text);
  // The screen's X resources as a program reads them (XResourceManagerString).
  QByteArray Resources();

  bool WindowManagerRunning();
  // The child of the root holding `window`: the manager's frame, or itself.
  Window Outermost(Window window);
  // False for an unmapped or destroyed window.
  bool Viewable(Window window);
  // Screen position of the window's top-left client pixel.
  QPoint ClientOrigin(Window window);
  // Screen rectangle of `window`'s outermost window (frame included).
  QRect OuterRect(Window window);
  // The topmost viewable child of the root under the screen point.
  Window TopWindowAt(QPoint point);
  // The root's children, bottom to top.
  std::vector<Window> StackingOrder();
  // Names of the atoms in the window's _NET_WM_STATE and _NET_WM_WINDOW_TYPE.
  QStringList NetWmState(Window window);
  QStringList NetWmWindowType(Window window);

  // Top-left of the primary RandR monitor in root pixels (of the first
  // monitor when none is primary).
  QPoint PrimaryMonitorOrigin();
  // Adds a RandR monitor covering `rect`; `with_output` gives it the
  // screen's first output, which then no longer counts as a monitor itself.
  void AddMonitor(const char* name, QRect rect, bool primary, bool with_output);

  // Maps a plain window of another client over `rect`, as a browser started
  // later would appear.
  Window MapWindowOver(QRect rect);
  void DestroyWindow(Window window);

  // What the screen shows in `rect`, as the server composes it.
  QImage Grab(QRect rect);

  void MovePointer(QPoint point);
  void PressLeft();
  void ReleaseLeft();
  // Presses and releases the right button where the pointer is.
  void ClickRight();
  // Presses and releases the key of the keysym named `key` ("Menu", "F10"),
  // with Shift held around it when `shift`.
  void TapKey(const char* key, bool shift = false);

 private:
  Display* display_;
};

}  // namespace dotweaver::testing
