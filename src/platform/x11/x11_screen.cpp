#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <optional>

#include "platform/x11/x11_input.h"

namespace dotweaver::platform {

namespace {

// A rectangle in root pixels.
struct RootRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// The primary RandR 1.5 monitor: one the user marked primary, or the one
// the server makes of the primary output's CRTC.
std::optional<RootRect> PrimaryMonitor(Display* display) {
  int count = 0;
  XRRMonitorInfo* monitors = XRRGetMonitors(display, DefaultRootWindow(display), True, &count);
  if (monitors == nullptr) return std::nullopt;
  std::optional<RootRect> result;
  for (int i = 0; i < count && !result; ++i) {
    const XRRMonitorInfo& monitor = monitors[i];
    if (monitor.primary && monitor.width > 0 && monitor.height > 0) {
      result = RootRect{monitor.x, monitor.y, monitor.width, monitor.height};
    }
  }
  XRRFreeMonitors(monitors);
  return result;
}

// The primary output's CRTC, when RandR (1.3 or later) names a primary
// output that is lit.
std::optional<RootRect> PrimaryCrtc(Display* display) {
  const Window root = DefaultRootWindow(display);
  const RROutput primary = XRRGetOutputPrimary(display, root);
  if (primary == None) return std::nullopt;
  XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
  if (resources == nullptr) return std::nullopt;
  std::optional<RootRect> result;
  if (XRROutputInfo* output = XRRGetOutputInfo(display, resources, primary)) {
    if (output->crtc != None) {
      if (XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, resources, output->crtc)) {
        if (crtc->width > 0 && crtc->height > 0) {
          result = RootRect{crtc->x, crtc->y, static_cast<int32_t>(crtc->width),
                            static_cast<int32_t>(crtc->height)};
        }
        XRRFreeCrtcInfo(crtc);
      }
    }
    XRRFreeOutputInfo(output);
  }
  XRRFreeScreenResources(resources);
  return result;
}

}  // namespace

X11Input::Layout X11Input::ReadLayout() {
  // The root's size as it is now: Xlib's DisplayWidth keeps the size the
  // connection was opened with.
  Window root = 0;
  int root_x = 0, root_y = 0;
  unsigned int width = 0, height = 0, border = 0, depth = 0;
  XGetGeometry(display_, DefaultRootWindow(display_), &root, &root_x, &root_y, &width, &height,
               &border, &depth);
  Layout layout;
  layout.root = {static_cast<int32_t>(width), static_cast<int32_t>(height)};

  std::optional<RootRect> primary;
  const auto randr_at_least = [this](int minor) {
    return randr_major_ > 1 || (randr_major_ == 1 && randr_minor_ >= minor);
  };
  if (randr_at_least(5)) primary = PrimaryMonitor(display_);
  if (!primary && randr_at_least(3)) primary = PrimaryCrtc(display_);
  if (primary) {
    layout.origin = {primary->x, primary->y};
    layout.primary = {primary->width, primary->height};
  } else {
    layout.primary = layout.root;
  }
  return layout;
}

ScreenSize X11Input::PrimaryScreenSize() { return ReadLayout().primary; }

ScreenPoint X11Input::PrimaryScreenOrigin() { return ReadLayout().origin; }

}  // namespace dotweaver::platform
