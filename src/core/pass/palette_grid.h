#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/pass/colour_regions.h"
#include "core/pass/screen_geometry.h"
#include "platform/screen_reader.h"

// Finding an editor's palette in a screen image: a grid of cells of uniform
// colour. A cell is a filled rectangle of one colour, kSmallestPaletteCell to
// kLargestPaletteCell editor pixels wide and high, that lies wholly inside
// what was read (a cell cut by the screen's edge cannot be told from a larger
// one). A grid is the cells of one size (within a device pixel, as a
// fractional scale rounds them) reached from one another through neighbours
// in the same row or column, at most a cell apart: touching, or apart by
// gaps or borders of any colour. A grid has at least two cells and two
// colours.
namespace dotweaver {

inline constexpr int32_t kSmallestPaletteCell = 5;
inline constexpr int32_t kLargestPaletteCell = 64;

// A palette cell as found on the screen.
struct FoundCell {
  platform::ScreenPoint centre;  // where it is read and clicked, device pixels
  platform::ScreenColour colour;
  friend bool operator==(const FoundCell&, const FoundCell&) = default;
};

// The grids of palette cells in one screen image. Cells come in reading
// order: by rows from the top, each from the left. Neighbouring cells of one
// colour that touch show as one rectangle; such a rectangle inside a grid,
// on its rows and columns, gives each of the cells it covers. The centre of
// a cell w pixels wide is w / 2 (rounded down) right of its left edge, and so
// on down.
class PaletteGrids {
 public:
  PaletteGrids(const platform::ScreenImage& image, DisplayScale scale);

  // The grid one of whose cells holds `p`; empty when none does.
  std::vector<FoundCell> GridAt(platform::ScreenPoint p) const;
  // The grid with the most cells whose centre `before` showed in another
  // colour (or did not show): what appeared since; empty when no grid has
  // two such cells.
  std::vector<FoundCell> GridNewSince(const platform::ScreenImage& before) const;

 private:
  // The regions that may be cells, grouped by their top and by their left
  // edge, for finding neighbours.
  void IndexCells(DisplayScale scale);
  // The cells of the grid around cell region `seed`, `seed` first.
  std::vector<int32_t> GrowGrid(int32_t seed) const;
  std::vector<FoundCell> ReadGrid(const std::vector<int32_t>& grid) const;

  const ColourRegion& region(int32_t i) const { return regions_.regions()[static_cast<size_t>(i)]; }

  ColourRegions regions_;
  std::vector<bool> may_be_cell_;  // by region
  std::vector<int32_t> cells_;     // the regions that may be cells, in reading order
  std::unordered_map<int32_t, std::vector<int32_t>> by_top_;
  std::unordered_map<int32_t, std::vector<int32_t>> by_left_;
};

}  // namespace dotweaver
