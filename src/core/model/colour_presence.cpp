#include "core/model/colour_presence.h"

namespace dotweaver {

std::vector<int32_t> ColourPresence::Indices() const {
  std::vector<int32_t> indices;
  for (int32_t i = 1; i <= kPaletteSize; ++i) {
    if (has(i)) indices.push_back(i);
  }
  return indices;
}

int32_t ColourPresence::count() const {
  int32_t n = 0;
  for (int32_t i = 1; i <= kPaletteSize; ++i) n += has(i) ? 1 : 0;
  return n;
}

ColourPresence FindColours(const PictureModel& model) {
  ColourPresence presence;
  const int32_t width = model.source.width();
  const int32_t height = model.source.height();
  for (int32_t x = 0; x < width; ++x) {
    for (int32_t y = 0; y < height; ++y) {
      const int32_t index = model.grid.at(x, y);
      if (IsPaletteIndex(index)) presence.present_[static_cast<size_t>(index)] = true;
    }
  }
  return presence;
}

}  // namespace dotweaver
