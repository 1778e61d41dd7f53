#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/picture/picture_limits.h"

namespace dotweaver {

// The palette index (1..216) of every pixel of the picture box, stored column
// by column: cell (x, y) is element x * 290 + y. Only cells inside the current
// picture are meaningful; the others keep what an earlier, larger picture
// left.
class ColorGrid {
 public:
  int32_t at(int32_t x, int32_t y) const { return cells_[Slot(x, y)]; }
  void set(int32_t x, int32_t y, int32_t index) { cells_[Slot(x, y)] = index; }
  friend bool operator==(const ColorGrid&, const ColorGrid&) = default;

 private:
  static size_t Slot(int32_t x, int32_t y) {
    return static_cast<size_t>(x) * kPictureBoxHeight + static_cast<size_t>(y);
  }
  std::array<int32_t, static_cast<size_t>(kPictureBoxWidth) * kPictureBoxHeight> cells_{};
};

}  // namespace dotweaver
