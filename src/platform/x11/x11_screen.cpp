#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <optional>

#include "platform/x11/x11_input.h"

namespace dotweaver::platform {

namespace {

struct CrtcRect {
  int x = 0;
  int y = 0;
  unsigned int width = 0;
  unsigned int height = 0;
};

// The primary output's CRTC rectangle in root pixels, when RandR (1.3 or
// later) names a primary output that is lit.
std::optional<CrtcRect> PrimaryCrtc(Display* display) {
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  if (!XRRQueryExtension(display, &event_base, &error_base) ||
      !XRRQueryVersion(display, &major, &minor) || major < 1 || (major == 1 && minor < 3)) {
    return std::nullopt;
  }
  const Window root = DefaultRootWindow(display);
  const RROutput primary = XRRGetOutputPrimary(display, root);
  if (primary == None) return std::nullopt;
  XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
  if (resources == nullptr) return std::nullopt;
  std::optional<CrtcRect> result;
  if (XRROutputInfo* output = XRRGetOutputInfo(display, resources, primary)) {
    if (output->crtc != None) {
      if (XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, resources, output->crtc)) {
        if (crtc->width > 0 && crtc->height > 0) {
          result = CrtcRect{crtc->x, crtc->y, crtc->width, crtc->height};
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

// Callers take (0, 0, width, height) as the primary screen, so the primary
// output's size is right only when that output starts at the root origin. A
// primary output elsewhere cannot be described by such a rectangle; then the
// whole root window is answered, which never moves the pointer onto another
// monitor by mistake.
ScreenSize X11Input::PrimaryScreenSize() {
  if (const auto crtc = PrimaryCrtc(display_); crtc && crtc->x == 0 && crtc->y == 0) {
    return {static_cast<int32_t>(crtc->width), static_cast<int32_t>(crtc->height)};
  }
  const int screen = DefaultScreen(display_);
  return {DisplayWidth(display_, screen), DisplayHeight(display_, screen)};
}

ScreenPoint X11Input::PrimaryScreenOrigin() { return {0, 0}; }

}  // namespace dotweaver::platform
