#include "platform/x11/x11_screen_reader.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "platform/desktop_errors.h"

namespace dotweaver::platform {

namespace {

// One channel of a pixel value, by the image's mask for it, scaled to 8 bits.
class Channel {
 public:
  explicit Channel(unsigned long mask)
      : mask_(mask),
        shift_(mask == 0 ? 0 : std::countr_zero(mask)),
        max_(mask == 0 ? 1 : mask >> shift_) {}

  uint8_t of(unsigned long pixel) const {
    const unsigned long value = (pixel & mask_) >> shift_;
    return static_cast<uint8_t>(max_ == 255 ? value : value * 255 / max_);
  }

 private:
  unsigned long mask_;
  int shift_;
  unsigned long max_;
};

}  // namespace

Result<std::unique_ptr<X11ScreenReader>> X11ScreenReader::Open(
    std::function<ScreenPoint()> primary_origin) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
      return Error{ErrorCause::kNoDisplay, "cannot open the X display: DISPLAY is not set"};
    }
    return Error{ErrorCause::kNoDisplay, std::string("cannot open X display \"") + name + "\""};
  }
  return std::unique_ptr<X11ScreenReader>(new X11ScreenReader(display, std::move(primary_origin)));
}

X11ScreenReader::X11ScreenReader(Display* display, std::function<ScreenPoint()> primary_origin)
    : display_(display), primary_origin_(std::move(primary_origin)) {}

X11ScreenReader::~X11ScreenReader() { XCloseDisplay(display_); }

Result<ScreenImage> X11ScreenReader::ReadScreen(const ScreenRect& rect) {
  const ScreenPoint origin = primary_origin_ ? primary_origin_() : ScreenPoint{};
  const Window root = DefaultRootWindow(display_);
  // The root's size now, not as the connection first saw it: RandR may have
  // resized it since, and asking beyond its edge is a protocol error.
  Window geometry_root = 0;
  int root_x = 0, root_y = 0;
  unsigned int root_width = 0, root_height = 0, border = 0, depth = 0;
  if (!XGetGeometry(display_, root, &geometry_root, &root_x, &root_y, &root_width, &root_height,
                    &border, &depth)) {
    return ScreenNotReadError();
  }
  // The root in screen coordinates, clipped to what 32 bits hold.
  auto clamp = [](int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
  };
  const ScreenRect root_rect{clamp(-int64_t{origin.x}), clamp(-int64_t{origin.y}),
                             clamp(int64_t{root_width} - origin.x),
                             clamp(int64_t{root_height} - origin.y)};
  ScreenImage image(rect, Intersect(rect, root_rect));
  const ScreenRect& part = image.readable();
  if (part.right == part.left || part.bottom == part.top) return image;

  XImage* pixels = XGetImage(display_, root, static_cast<int>(int64_t{part.left} + origin.x),
                             static_cast<int>(int64_t{part.top} + origin.y),
                             static_cast<unsigned int>(part.right - part.left),
                             static_cast<unsigned int>(part.bottom - part.top), AllPlanes, ZPixmap);
  if (pixels == nullptr) return ScreenNotReadError();
  const Channel red(pixels->red_mask), green(pixels->green_mask), blue(pixels->blue_mask);
  for (int32_t y = part.top; y < part.bottom; ++y) {
    for (int32_t x = part.left; x < part.right; ++x) {
      const unsigned long value = XGetPixel(pixels, x - part.left, y - part.top);
      image.set({x, y}, {red.of(value), green.of(value), blue.of(value)});
    }
  }
  XDestroyImage(pixels);
  return image;
}

}  // namespace dotweaver::platform
