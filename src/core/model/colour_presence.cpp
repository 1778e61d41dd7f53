#include "core/model/colour_presence.h"

#include <algorithm>

namespace dotweaver {

bool IsEditorColour(const PictureModel& model, int32_t value) {
  if (!model.editor) return IsPaletteIndex(value);
  const auto size = static_cast<int32_t>(model.editor->colours.size());
  return value >= 1 && value <= std::min(size, kLargestEditorColours);
}

std::vector<int32_t> ColourPresence::Indices() const {
  std::vector<int32_t> indices;
  for (int32_t i = 1; i <= size_; ++i) {
    if (has(i)) indices.push_back(i);
  }
  return indices;
}

int32_t ColourPresence::count() const {
  int32_t n = 0;
  for (int32_t i = 1; i <= size_; ++i) n += has(i) ? 1 : 0;
  return n;
}

ColourPresence FindColours(const PictureModel& model) {
  ColourPresence presence;
  presence.size_ =
      std::min(static_cast<int32_t>(EditorOf(model).colours.size()), kLargestEditorColours);
  const int32_t width = model.source.width();
  const int32_t height = model.source.height();
  for (int32_t x = 0; x < width; ++x) {
    for (int32_t y = 0; y < height; ++y) {
      const int32_t index = model.grid.at(x, y);
      if (IsEditorColour(model, index)) presence.present_[static_cast<size_t>(index)] = true;
    }
  }
  return presence;
}

}  // namespace dotweaver
