#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/model/picture_model.h"

namespace dotweaver {

// Which palette indices occur in the model's current picture.
class ColourPresence {
 public:
  bool has(int32_t index) const {
    return IsPaletteIndex(index) && present_[static_cast<size_t>(index)];
  }
  // The present indices, ascending: the order a pass paints them in.
  std::vector<int32_t> Indices() const;
  int32_t count() const;

 private:
  friend ColourPresence FindColours(const PictureModel& model);
  std::array<bool, kPaletteSize + 1> present_{};
};

// One sweep over the picture's cells; cells outside the current picture are
// not looked at.
ColourPresence FindColours(const PictureModel& model);

}  // namespace dotweaver
