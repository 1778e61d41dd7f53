#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/model/editor.h"
#include "core/model/picture_model.h"

namespace dotweaver {

// Whether `value` names a colour of the model's editor, 1..its number of
// colours (for the default editor a palette index, IsPaletteIndex): what a
// grid cell of a loaded picture holds, and what a pass draws.
bool IsEditorColour(const PictureModel& model, int32_t value);

// Which of the editor's colours (by position; palette indices for the
// default editor) occur in the model's current picture.
class ColourPresence {
 public:
  bool has(int32_t index) const {
    return index >= 1 && index <= size_ && present_[static_cast<size_t>(index)];
  }
  // The present positions, ascending: the order a pass paints them in.
  std::vector<int32_t> Indices() const;
  int32_t count() const;

 private:
  friend ColourPresence FindColours(const PictureModel& model);
  int32_t size_ = 0;
  std::array<bool, kLargestEditorColours + 1> present_{};
};

// One sweep over the picture's cells; cells outside the current picture are
// not looked at.
ColourPresence FindColours(const PictureModel& model);

}  // namespace dotweaver
