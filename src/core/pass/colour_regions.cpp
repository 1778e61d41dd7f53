#include "core/pass/colour_regions.h"

#include <algorithm>
#include <numeric>

namespace dotweaver {

namespace {

// Disjoint sets of pixel slots with path halving; the root is always the
// smallest slot of its set, so roots come in reading order. Slots are 32-bit:
// a screen image never holds 2^32 pixels.
class PixelSets {
 public:
  explicit PixelSets(size_t count) : parent_(count) {
    std::iota(parent_.begin(), parent_.end(), uint32_t{0});
  }
  uint32_t Root(uint32_t slot) {
    while (parent_[slot] != slot) {
      parent_[slot] = parent_[parent_[slot]];
      slot = parent_[slot];
    }
    return slot;
  }
  void Join(uint32_t a, uint32_t b) {
    a = Root(a);
    b = Root(b);
    if (a != b) parent_[std::max(a, b)] = std::min(a, b);
  }

 private:
  std::vector<uint32_t> parent_;
};

}  // namespace

ColourRegions::ColourRegions(const platform::ScreenImage& image) : readable_(image.readable()) {
  const int32_t width = readable_.right - readable_.left;
  const int32_t height = readable_.bottom - readable_.top;
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  std::vector<platform::ScreenColour> colours(count);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      colours[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
          *image.at({readable_.left + x, readable_.top + y});
    }
  }

  PixelSets sets(count);
  const auto row = static_cast<uint32_t>(width);
  for (uint32_t slot = 0; slot < count; ++slot) {
    if (slot % row > 0 && colours[slot - 1] == colours[slot]) sets.Join(slot - 1, slot);
    if (slot >= row && colours[slot - row] == colours[slot]) sets.Join(slot - row, slot);
  }

  labels_.assign(count, -1);
  for (uint32_t slot = 0; slot < count; ++slot) {
    const uint32_t root = sets.Root(slot);
    if (labels_[root] < 0) {
      labels_[root] = static_cast<int32_t>(regions_.size());
      regions_.push_back({colours[slot], {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN}, 0, false});
    }
    labels_[slot] = labels_[root];
    ColourRegion& region = regions_[static_cast<size_t>(labels_[slot])];
    const int32_t x = readable_.left + static_cast<int32_t>(slot % static_cast<size_t>(width));
    const int32_t y = readable_.top + static_cast<int32_t>(slot / static_cast<size_t>(width));
    region.box.left = std::min(region.box.left, x);
    region.box.top = std::min(region.box.top, y);
    region.box.right = std::max(region.box.right, x + 1);
    region.box.bottom = std::max(region.box.bottom, y + 1);
    region.pixels += 1;
    region.touches_edge = region.touches_edge || x == readable_.left || y == readable_.top ||
                          x + 1 == readable_.right || y + 1 == readable_.bottom;
  }
}

std::optional<int32_t> ColourRegions::RegionAt(platform::ScreenPoint p) const {
  if (p.x < readable_.left || p.x >= readable_.right || p.y < readable_.top ||
      p.y >= readable_.bottom) {
    return std::nullopt;
  }
  const size_t width = static_cast<size_t>(readable_.right - readable_.left);
  return labels_[static_cast<size_t>(p.y - readable_.top) * width +
                 static_cast<size_t>(p.x - readable_.left)];
}

}  // namespace dotweaver
