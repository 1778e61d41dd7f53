#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/result.h"
#include "platform/input_backend.h"

namespace dotweaver::platform {

// A colour as the screen shows it, 8 bits a channel.
struct ScreenColour {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  friend bool operator==(const ScreenColour&, const ScreenColour&) = default;
};

// The part of `a` that also lies in `b`; empty rectangles come out with
// right == left or bottom == top.
inline ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
  ScreenRect out{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
  out.right = std::max(out.right, out.left);
  out.bottom = std::max(out.bottom, out.top);
  return out;
}

// The pixels of a screen rectangle that could be read. `readable` is the part
// of the asked rectangle the desktop shows (the rest is beyond its edge);
// only its pixels are held, so asking for a rectangle far off the screen
// costs nothing.
class ScreenImage {
 public:
  ScreenImage() = default;
  // Every readable pixel starts black.
  ScreenImage(const ScreenRect& rect, const ScreenRect& readable)
      : rect_(rect),
        readable_(Intersect(readable, rect)),
        pixels_(static_cast<size_t>(Width(readable_)) * static_cast<size_t>(Height(readable_))) {}

  const ScreenRect& rect() const { return rect_; }
  const ScreenRect& readable() const { return readable_; }

  // The colour at screen point `p`; nothing when `p` was not read.
  std::optional<ScreenColour> at(ScreenPoint p) const {
    if (!Holds(p)) return std::nullopt;
    return pixels_[Slot(p)];
  }
  // Sets a readable pixel; points that were not read are ignored.
  void set(ScreenPoint p, ScreenColour colour) {
    if (Holds(p)) pixels_[Slot(p)] = colour;
  }
  // The same rectangle read with the same pixels.
  friend bool operator==(const ScreenImage&, const ScreenImage&) = default;

 private:
  static int64_t Width(const ScreenRect& r) { return int64_t{r.right} - r.left; }
  static int64_t Height(const ScreenRect& r) { return int64_t{r.bottom} - r.top; }
  bool Holds(ScreenPoint p) const {
    return p.x >= readable_.left && p.x < readable_.right && p.y >= readable_.top &&
           p.y < readable_.bottom;
  }
  size_t Slot(ScreenPoint p) const {
    return static_cast<size_t>(int64_t{p.y} - readable_.top) *
               static_cast<size_t>(Width(readable_)) +
           static_cast<size_t>(int64_t{p.x} - readable_.left);
  }

  ScreenRect rect_;
  ScreenRect readable_;
  std::vector<ScreenColour> pixels_;
};

// What the palette check and the drawing check take from the desktop: the
// colours it shows. One implementation per desktop, plus fakes for tests.
// Calls come from the user-interface thread.
class ScreenReader {
 public:
  virtual ~ScreenReader() = default;
  // The colours of `rect`, in screen coordinates (see ScreenPoint), as any
  // window on the screen shows them, overlapping windows included. Pixels
  // beyond the desktop's edge are left out of the image's readable part.
  // Fails with kScreenNotRead when the desktop gives no picture at all.
  virtual Result<ScreenImage> ReadScreen(const ScreenRect& rect) = 0;
};

}  // namespace dotweaver::platform
