#include "core/pass/palette_check.h"

#include <algorithm>

#include "core/pass/pointer_actions.h"

namespace dotweaver {

namespace {

// The index whose cell lies beside the cell of `index`: the next one in its
// row, or the one before in the last column.
int32_t NeighbourIndex(const PaletteTables& palette, int32_t index) {
  PaletteCell beside = palette.cell(index);
  beside.column += beside.column < 18 ? 1 : -1;
  for (int32_t i = 1; i <= kPaletteSize; ++i) {
    if (palette.cell(i) == beside) return i;
  }
  return index;
}

}  // namespace

int32_t ReducedIndex(platform::ScreenColour colour) {
  QuantizeChannel(colour.r);
  QuantizeChannel(colour.g);
  QuantizeChannel(colour.b);
  return PaletteIndexOfLevels(colour.r, colour.g, colour.b);
}

Result<bool> PaletteShown(platform::ScreenReader& screen, const PaletteTables& palette,
                          DisplayScale scale, platform::ScreenPoint anchor, int32_t index) {
  const int32_t neighbour = NeighbourIndex(palette, index);
  const platform::ScreenPoint cell = PaletteCellAt(scale, anchor, palette.cell(index));
  const platform::ScreenPoint beside = PaletteCellAt(scale, anchor, palette.cell(neighbour));
  // One read of the row between the two points.
  const int32_t left = std::min(cell.x, beside.x);
  const int32_t right = std::max(cell.x, beside.x);
  Result<platform::ScreenImage> read =
      screen.ReadScreen({left, cell.y, ScreenSum(right, 1), ScreenSum(cell.y, 1)});
  if (!read) return read.error();
  const auto shows = [&](platform::ScreenPoint p, int32_t i) {
    const auto colour = read->at(p);
    return colour && ReducedIndex(*colour) == i;
  };
  return shows(cell, index) && shows(beside, neighbour);
}

Result<bool> AwaitPalette(platform::ScreenReader& screen, platform::InputBackend& input,
                          const PaletteTables& palette, DisplayScale scale,
                          platform::ScreenPoint anchor, int32_t index, bool shown,
                          const std::function<bool()>& go_on) {
  for (int32_t waited = 0;; waited += kPaletteWaitStepMs) {
    const Result<bool> now = PaletteShown(screen, palette, scale, anchor, index);
    if (!now) return now;
    if (*now == shown) return true;
    if (waited >= kPaletteWaitMs || !go_on()) return false;
    input.Pause(kPaletteWaitStepMs);
  }
}

Error PaletteNotFoundError() {
  return Error{ErrorCause::kPaletteNotFound,
               "Палитра цветов не открылась там, где стоит перекрестие: поставьте перекрестие "
               "на кнопку выбора цвета и начните рисование снова."};
}

}  // namespace dotweaver
