#include "test_display.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <thread>

TestDisplay::TestDisplay() : display_(XOpenDisplay(nullptr)) {}

TestDisplay::~TestDisplay() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

TestDisplay::PointerState TestDisplay::Pointer() const {
  Window root = 0, child = 0;
  int window_x = 0, window_y = 0;
  unsigned int mask = 0;
  PointerState state;
  XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &state.x, &state.y, &window_x,
                &window_y, &mask);
  state.button1 = (mask & Button1Mask) != 0;
  return state;
}

void TestDisplay::FakeKey(unsigned long keysym, bool down) const {
  XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, keysym), down ? True : False, CurrentTime);
  XSync(display_, False);
}

void TestDisplay::FakeKeyCode(unsigned int code, bool down) const {
  XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
  XSync(display_, False);
}

void TestDisplay::WarpPointer(int x, int y) const {
  XWarpPointer(display_, None, DefaultRootWindow(display_), 0, 0, 0, 0, x, y);
  XSync(display_, False);
}

TestWindow::TestWindow(const TestDisplay& display, int x, int y, int width, int height)
    : display_(display.get()) {
  window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), x, y, width, height, 0, 0,
                                WhitePixel(display_, DefaultScreen(display_)));
  XSizeHints hints{};
  hints.flags = USPosition | USSize;
  hints.x = x;
  hints.y = y;
  hints.width = width;
  hints.height = height;
  XSetWMNormalHints(display_, window_, &hints);
  XSelectInput(display_, window_,
               ButtonPressMask | ButtonReleaseMask | PointerMotionMask | ExposureMask);
  XMapRaised(display_, window_);
  // Viewable once the first Expose arrives, window manager or not. A window
  // manager that has only just claimed the screen may drop the map request,
  // so it is asked again now and then.
  const auto started = std::chrono::steady_clock::now();
  const auto deadline = started + std::chrono::seconds(5);
  auto asked = started;
  XEvent event;
  while (!shown_ && std::chrono::steady_clock::now() < deadline) {
    if (XCheckWindowEvent(display_, window_, ExposureMask, &event)) {
      shown_ = true;
    } else if (std::chrono::steady_clock::now() - asked > std::chrono::milliseconds(250)) {
      XMapRaised(display_, window_);
      XFlush(display_);
      asked = std::chrono::steady_clock::now();
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  XSync(display_, False);
}

TestWindow::~TestWindow() {
  XDestroyWindow(display_, window_);
  XSync(display_, False);
}

void TestWindow::Origin(int& x, int& y) const {
  Window child = 0;
  XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
}

std::vector<std::string> TestWindow::EventsUntilRelease(std::chrono::milliseconds timeout) {
  std::vector<std::string> events;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (XPending(display_) == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    XEvent event;
    XNextEvent(display_, &event);
    if (event.xany.window != window_) continue;
    const auto at = [](int x, int y) { return std::to_string(x) + "," + std::to_string(y); };
    switch (event.type) {
      case ButtonPress:
        events.push_back("press " + at(event.xbutton.x, event.xbutton.y));
        break;
      case ButtonRelease:
        events.push_back("release " + at(event.xbutton.x, event.xbutton.y));
        return events;
      case MotionNotify:
        events.push_back("motion " + at(event.xmotion.x, event.xmotion.y));
        break;
      default:
        break;
    }
  }
  return events;
}

void TestWindow::Discard() {
  XSync(display_, False);
  XEvent event;
  while (XPending(display_) > 0) XNextEvent(display_, &event);
}
