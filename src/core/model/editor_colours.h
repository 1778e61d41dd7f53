#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/model/editor.h"
#include "core/model/nearest_colour_cells.h"
#include "core/picture/image.h"

namespace dotweaver {

// Whether `editor` offers exactly the default editor's colours in its order:
// its pictures are reduced by the 216-colour rule (QuantizeChannel), and a
// colour's position in the editor is its palette index.
bool HasPaletteColours(const Editor& editor);

// An editor's colours, for finding the one a colour reduces to. A colour is
// named by its 1-based position in the editor's order, what a grid cell of a
// picture reduced to the editor holds and the order a pass draws in.
//
// With the default editor's colours, a colour reduces channel by channel as
// it always has (QuantizeChannel). With any others, to the colour nearest by
// CIEDE2000, ties to the first in the editor's order (NearestColourCells).
// The answers for recent colours are kept, one for each of 65,536 slots
// (pictures of few colours, or large areas of one, ask again and again).
class EditorColours {
 public:
  explicit EditorColours(const Editor& editor);

  int32_t size() const { return static_cast<int32_t>(rgbs_.size()); }
  bool palette_rule() const { return palette_rule_; }
  // The colour at `position`, 1..size().
  Rgb rgb(int32_t position) const { return rgbs_[static_cast<size_t>(position - 1)]; }
  // The position of the colour `colour` reduces to.
  int32_t Nearest(Rgb colour);

 private:
  std::vector<Rgb> rgbs_;
  bool palette_rule_ = false;
  std::optional<NearestColourCells> cells_;  // not for the palette rule
  // Found positions by a hash of the colour, the last one for each slot:
  // the key is the packed colour plus one (0: empty).
  std::vector<uint32_t> cache_keys_;
  std::vector<uint16_t> cache_positions_;
};

}  // namespace dotweaver
