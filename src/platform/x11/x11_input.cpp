#include "platform/x11/x11_input.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>
#include <thread>

#include "platform/x11/age_flag.h"

namespace dotweaver::platform {

namespace {

// Short enough that a confirmed event normally costs one round trip plus at
// most this, long enough not to flood the server while a grab freezes the
// pointer.
constexpr std::chrono::microseconds kConfirmPollInterval{200};

// The value in [low, high_exclusive) nearest to `value`; `low` wins when the
// range is empty.
int32_t ClampInto(int32_t value, int32_t low, int32_t high_exclusive) {
  int64_t result = value;
  if (result >= high_exclusive) result = int64_t{high_exclusive} - 1;
  if (result < low) result = low;
  return static_cast<int32_t>(result);
}

}  // namespace

std::unique_ptr<X11Input> X11Input::Open(std::string& error, X11InputOptions options) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
      error = "cannot open the X display: DISPLAY is not set";
    } else {
      error = std::string("cannot open X display \"") + name + "\"";
    }
    return nullptr;
  }
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display, &event_base, &error_base, &major, &minor)) {
    error = std::string("X display \"") + DisplayString(display) +
            "\" has no XTEST extension for synthetic input";
    XCloseDisplay(display);
    return nullptr;
  }
  return std::unique_ptr<X11Input>(new X11Input(display, options));
}

X11Input::X11Input(Display* display, X11InputOptions options)
    : display_(display), options_(options) {
  ResolveKeyCodes();
  if (options_.cache_keys) keymap_age_ = std::make_unique<AgeFlag>(kKeymapMaxAge);
}

X11Input::~X11Input() {
  if (button_down_) (void)LeftButtonUp();
  XCloseDisplay(display_);
}

Result<> X11Input::ConfinePointer(const ScreenRect& rect) {
  const int screen = DefaultScreen(display_);
  Window root_return = 0, child = 0;
  int x = 0, y = 0, window_x = 0, window_y = 0;
  unsigned int mask = 0;
  // False: the pointer is on another X screen, hence outside the rectangle.
  const bool on_screen = XQueryPointer(display_, RootWindow(display_, screen), &root_return, &child,
                                       &x, &y, &window_x, &window_y, &mask);
  const int32_t target_x = ClampInto(x, rect.left, rect.right);
  const int32_t target_y = ClampInto(y, rect.top, rect.bottom);
  if (on_screen && target_x == x && target_y == y) return Ok();

  // The server keeps the pointer on the root window and would clamp a point
  // beyond its edge itself, but the protocol carries 16-bit coordinates, so
  // a far point would wrap around first. Sending the clamped point gives the
  // server's result for every point, and it is the point to wait for.
  const int32_t x_on_root = ClampInto(target_x, 0, DisplayWidth(display_, screen));
  const int32_t y_on_root = ClampInto(target_y, 0, DisplayHeight(display_, screen));
  XTestFakeMotionEvent(display_, screen, x_on_root, y_on_root, CurrentTime);
  XFlush(display_);
  Confirm(true, x_on_root, y_on_root);
  return Ok();
}

Result<> X11Input::LeftButtonDown() { return SendButton(true); }

Result<> X11Input::LeftButtonUp() { return SendButton(false); }

Result<> X11Input::SendButton(bool down) {
  XTestFakeButtonEvent(display_, Button1, down ? True : False, CurrentTime);
  XFlush(display_);
  button_down_ = down;
  Confirm(false, 0, 0);
  return Ok();
}

void X11Input::Confirm(bool check_position, int32_t x, int32_t y) {
  const Window root = DefaultRootWindow(display_);
  const auto deadline = std::chrono::steady_clock::now() + kConfirmTimeout;
  for (;;) {
    Window root_return = 0, child = 0;
    int root_x = 0, root_y = 0, window_x = 0, window_y = 0;
    unsigned int mask = 0;
    const bool on_screen = XQueryPointer(display_, root, &root_return, &child, &root_x, &root_y,
                                         &window_x, &window_y, &mask);
    const bool button_ok = ((mask & Button1Mask) != 0) == button_down_;
    const bool position_ok = !check_position || (on_screen && root_x == x && root_y == y);
    if (button_ok && position_ok) return;
    // Given up quietly: the user may hold the real button, or the server may
    // keep the pointer off the point; the action goes on as it would unconfirmed.
    if (std::chrono::steady_clock::now() >= deadline) return;
    std::this_thread::sleep_for(kConfirmPollInterval);
  }
}

void X11Input::Pause(int32_t milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace dotweaver::platform
