#include "x_probe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xrandr.h>
#include <X11/keysym.h>

#include <cstring>
#include <stdexcept>

#include "support/randr_monitor.h"

namespace dotweaver::testing {
namespace {

// Windows can vanish between two requests; the questions above answer that.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

XProbe::XProbe() : display_(XOpenDisplay(nullptr)) {
  if (display_ == nullptr) throw std::runtime_error("XProbe: cannot open the display");
  XSetErrorHandler(IgnoreErrors);
}

XProbe::~XProbe() { XCloseDisplay(display_); }

void XProbe::LoadResources(const char* text) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) throw std::runtime_error("XProbe: cannot open the display");
  XChangeProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, XA_STRING, 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(text),
                  static_cast<int>(std::strlen(text)));
  XCloseDisplay(display);
}

QByteArray XProbe::Resources() {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long rest = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(display_, DefaultRootWindow(display_), XA_RESOURCE_MANAGER, 0, 1 << 16, False,
                     XA_STRING, &type, &format, &count, &rest, &data);
  QByteArray text(reinterpret_cast<const char*>(data),
                  data != nullptr ? static_cast<qsizetype>(count) : 0);
  if (data != nullptr) XFree(data);
  return text;
}

bool XProbe::WindowManagerRunning() {
  const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long rest = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display_, DefaultRootWindow(display_), check, 0, 1, False,
                                        XA_WINDOW, &type, &format, &count, &rest, &data);
  if (data != nullptr) XFree(data);
  return status == Success && count == 1;
}

XProbe::Window XProbe::Outermost(Window window) {
  for (;;) {
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(display_, window, &root, &parent, &children, &n)) return window;
    if (children != nullptr) XFree(children);
    if (parent == root || parent == 0) return window;
    window = parent;
  }
}

bool XProbe::Viewable(Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display_, window, &attributes)) return false;
  return attributes.map_state == IsViewable;
}

QPoint XProbe::ClientOrigin(Window window) {
  int x = 0;
  int y = 0;
  ::Window child = 0;
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
  return {x, y};
}

QRect XProbe::OuterRect(Window window) {
  const Window outer = Outermost(window);
  XWindowAttributes a;
  if (!XGetWindowAttributes(display_, outer, &a)) return {};
  return {a.x, a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width};
}

XProbe::Window XProbe::TopWindowAt(QPoint point) {
  int x = 0;
  int y = 0;
  ::Window child = 0;
  const ::Window root = DefaultRootWindow(display_);
  XTranslateCoordinates(display_, root, root, point.x(), point.y(), &x, &y, &child);
  return child;
}

std::vector<XProbe::Window> XProbe::StackingOrder() {
  ::Window root = 0;
  ::Window parent = 0;
  ::Window* children = nullptr;
  unsigned int n = 0;
  std::vector<Window> order;
  if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &n)) {
    return order;
  }
  order.assign(children, children + n);
  if (children != nullptr) XFree(children);
  return order;
}

namespace {

QStringList AtomList(Display* display, XProbe::Window window, const char* property) {
  const Atom name = XInternAtom(display, property, False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long rest = 0;
  unsigned char* data = nullptr;
  QStringList names;
  if (XGetWindowProperty(display, window, name, 0, 1024, False, XA_ATOM, &type, &format, &count,
                         &rest, &data) != Success) {
    return names;
  }
  const auto* atoms = reinterpret_cast<const Atom*>(data);
  for (unsigned long i = 0; i < count && format == 32; ++i) {
    char* text = XGetAtomName(display, atoms[i]);
    names << QString::fromLatin1(text);
    XFree(text);
  }
  if (data != nullptr) XFree(data);
  return names;
}

}  // namespace

QStringList XProbe::NetWmState(Window window) {
  return AtomList(display_, window, "_NET_WM_STATE");
}

QStringList XProbe::NetWmWindowType(Window window) {
  return AtomList(display_, window, "_NET_WM_WINDOW_TYPE");
}

QPoint XProbe::PrimaryMonitorOrigin() {
  int n = 0;
  XRRMonitorInfo* monitors = XRRGetMonitors(display_, DefaultRootWindow(display_), True, &n);
  QPoint origin;
  for (int i = n - 1; i >= 0; --i) {
    if (monitors[i].primary || i == 0) {
      origin = QPoint(monitors[i].x, monitors[i].y);
      if (monitors[i].primary) break;
    }
  }
  if (monitors != nullptr) XRRFreeMonitors(monitors);
  return origin;
}

void XProbe::AddMonitor(const char* name, QRect rect, bool primary, bool with_output) {
  testing::AddMonitor(
      display_, {name, rect.x(), rect.y(), rect.width(), rect.height(), primary, with_output});
}

XProbe::Window XProbe::MapWindowOver(QRect rect) {
  const ::Window root = DefaultRootWindow(display_);
  const ::Window w = XCreateSimpleWindow(display_, root, rect.x(), rect.y(), rect.width(),
                                         rect.height(), 0, 0, 0xffffff);
  // Asks a window manager to keep the requested position.
  XSizeHints hints{};
  hints.flags = USPosition | USSize;
  hints.x = rect.x();
  hints.y = rect.y();
  hints.width = rect.width();
  hints.height = rect.height();
  XSetWMNormalHints(display_, w, &hints);
  XMapRaised(display_, w);
  XSync(display_, False);
  return w;
}

void XProbe::DestroyWindow(Window window) {
  XDestroyWindow(display_, window);
  XSync(display_, False);
}

QImage XProbe::Grab(QRect rect) {
  XImage* image = XGetImage(display_, DefaultRootWindow(display_), rect.x(), rect.y(),
                            static_cast<unsigned>(rect.width()),
                            static_cast<unsigned>(rect.height()), AllPlanes, ZPixmap);
  QImage out(rect.size(), QImage::Format_RGB32);
  if (image == nullptr) return {};
  for (int y = 0; y < rect.height(); ++y) {
    for (int x = 0; x < rect.width(); ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      out.setPixel(x, y, qRgb((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff));
    }
  }
  XDestroyImage(image);
  return out;
}

void XProbe::MovePointer(QPoint point) {
  XTestFakeMotionEvent(display_, -1, point.x(), point.y(), CurrentTime);
  XSync(display_, False);
}

void XProbe::PressLeft() {
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  XSync(display_, False);
}

void XProbe::ReleaseLeft() {
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  XSync(display_, False);
}

void XProbe::ClickRight() {
  XTestFakeButtonEvent(display_, 3, True, CurrentTime);
  XTestFakeButtonEvent(display_, 3, False, CurrentTime);
  XSync(display_, False);
}

void XProbe::TapKey(const char* key, bool shift) {
  const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(key));
  const KeyCode shift_code = XKeysymToKeycode(display_, XK_Shift_L);
  if (shift) XTestFakeKeyEvent(display_, shift_code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  if (shift) XTestFakeKeyEvent(display_, shift_code, False, CurrentTime);
  XSync(display_, False);
}

}  // namespace dotweaver::testing
