#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/screen_reader.h"

namespace dotweaver {

// An area of one colour in a screen image: pixels of exactly that colour
// joined through their edges (not their corners).
struct ColourRegion {
  platform::ScreenColour colour;
  platform::ScreenRect box;  // the smallest rectangle holding it, screen coordinates
  int64_t pixels = 0;
  // It reaches the edge of what was read, so it may go on beyond it.
  bool touches_edge = false;

  int32_t width() const { return box.right - box.left; }
  int32_t height() const { return box.bottom - box.top; }
  // Every pixel of its box is its own: a filled rectangle.
  bool rectangle() const { return pixels == int64_t{width()} * height(); }
};

// The areas of one colour that make up the readable part of a screen image.
class ColourRegions {
 public:
  explicit ColourRegions(const platform::ScreenImage& image);

  const std::vector<ColourRegion>& regions() const { return regions_; }
  // The index in regions() of the area holding `p`; nothing where the image
  // was not read.
  std::optional<int32_t> RegionAt(platform::ScreenPoint p) const;

 private:
  platform::ScreenRect readable_;
  std::vector<int32_t> labels_;  // the region of every readable pixel, row by row
  std::vector<ColourRegion> regions_;
};

}  // namespace dotweaver
