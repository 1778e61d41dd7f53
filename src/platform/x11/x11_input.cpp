#include "platform/x11/x11_input.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xrandr.h>

#include <cstdlib>
#include <thread>

#include "platform/shared/age_flag.h"
#include "platform/x11/x11_desktop_scale.h"
#include "platform/x11/x11_errors.h"

namespace dotweaver::platform {

namespace {

// Short enough that a confirmed event normally costs one round trip plus at
// most this, long enough not to flood the server while a grab freezes the
// pointer.
constexpr std::chrono::microseconds kConfirmPollInterval{200};

// The value in [low, high_exclusive) nearest to `value`; `low` wins when the
// range is empty.
int64_t ClampInto(int64_t value, int64_t low, int64_t high_exclusive) {
  if (value >= high_exclusive) value = high_exclusive - 1;
  if (value < low) value = low;
  return value;
}

struct PointerReading {
  // False: the pointer is on another X screen.
  bool on_screen = false;
  int x = 0;  // root pixels
  int y = 0;
  bool button1 = false;
};

PointerReading ReadPointer(Display* display) {
  Window root = 0, child = 0;
  int window_x = 0, window_y = 0;
  unsigned int mask = 0;
  PointerReading reading;
  reading.on_screen = XQueryPointer(display, DefaultRootWindow(display), &root, &child, &reading.x,
                                    &reading.y, &window_x, &window_y, &mask);
  reading.button1 = (mask & Button1Mask) != 0;
  return reading;
}

// Polls the pointer until `done` holds for a reading or `timeout` passes.
template <typename Done>
bool AwaitPointer(Display* display, std::chrono::milliseconds timeout, Done done) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (done(ReadPointer(display))) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kConfirmPollInterval);
  }
}

}  // namespace

Result<std::unique_ptr<X11Input>> X11Input::Open(X11InputOptions options) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    const char* name = std::getenv("DISPLAY");
    return NoDisplayError(name == nullptr ? "" : name);
  }
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display, &event_base, &error_base, &major, &minor)) {
    Error error = NoSyntheticInputError(DisplayString(display));
    XCloseDisplay(display);
    return error;
  }
  return std::unique_ptr<X11Input>(new X11Input(display, options));
}

X11Input::X11Input(Display* display, X11InputOptions options)
    : display_(display),
      options_(options),
      desktop_scale_(ScaleFromXftDpi(XResourceManagerString(display))) {
  int event_base = 0, error_base = 0;
  if (!XRRQueryExtension(display_, &event_base, &error_base) ||
      !XRRQueryVersion(display_, &randr_major_, &randr_minor_)) {
    randr_major_ = randr_minor_ = 0;
  }
  WatchKeyboardMapping();
  ResolveKeyCodes();
  if (options_.cache_keys) keymap_age_ = std::make_unique<AgeFlag>(kKeymapMaxAge);
}

X11Input::~X11Input() {
  if (button_down_) (void)LeftButtonUp();
  XCloseDisplay(display_);
}

Result<> X11Input::ConfinePointer(const ScreenRect& rect) {
  pace_.ActionStep();
  const Layout layout = ReadLayout();
  const PointerReading pointer = ReadPointer(display_);
  // Screen coordinates of the pointer and of its nearest point in the rectangle.
  const int64_t x = int64_t{pointer.x} - layout.origin.x;
  const int64_t y = int64_t{pointer.y} - layout.origin.y;
  const int64_t target_x = ClampInto(x, rect.left, rect.right);
  const int64_t target_y = ClampInto(y, rect.top, rect.bottom);
  if (pointer.on_screen && target_x == x && target_y == y) return Ok();

  // The server keeps the pointer on the root window and would clamp a point
  // beyond its edge itself, but the protocol carries 16-bit coordinates, so
  // a far point would wrap around first. Sending the clamped point gives the
  // server's result for every point, and it is the point to wait for.
  const auto x_on_root =
      static_cast<int32_t>(ClampInto(target_x + layout.origin.x, 0, layout.root.width));
  const auto y_on_root =
      static_cast<int32_t>(ClampInto(target_y + layout.origin.y, 0, layout.root.height));
  XTestFakeMotionEvent(display_, DefaultScreen(display_), x_on_root, y_on_root, CurrentTime);
  XFlush(display_);
  if (!ConfirmPosition(x_on_root, y_on_root)) {
    return PointerNotConfirmedError({x_on_root - layout.origin.x, y_on_root - layout.origin.y});
  }
  return Ok();
}

Result<> X11Input::LeftButtonDown() { return SendButton(true); }

Result<> X11Input::LeftButtonUp() { return SendButton(false); }

Result<> X11Input::SendButton(bool down) {
  pace_.ActionStep();
  XTestFakeButtonEvent(display_, Button1, down ? True : False, CurrentTime);
  XFlush(display_);
  // What was sent, confirmed or not: the destructor releases after a press
  // even when the press never showed.
  button_down_ = down;
  if (!ConfirmButton(down)) return ButtonNotConfirmedError();
  return Ok();
}

bool X11Input::ConfirmPosition(int32_t x, int32_t y) {
  return AwaitPointer(display_, options_.confirm_timeout, [x, y](const PointerReading& pointer) {
    return pointer.on_screen && pointer.x == x && pointer.y == y;
  });
}

bool X11Input::ConfirmButton(bool down) {
  return AwaitPointer(display_, options_.confirm_timeout,
                      [down](const PointerReading& pointer) { return pointer.button1 == down; });
}

void X11Input::Pause(int32_t milliseconds) {
  pace_.Pause(std::chrono::milliseconds(milliseconds < 0 ? 0 : milliseconds));
}

}  // namespace dotweaver::platform
