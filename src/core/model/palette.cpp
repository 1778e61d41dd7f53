#include "core/model/palette.h"

namespace dotweaver {

void BuildPalette(PaletteTables& tables) {
  // Index order walks the grid's upper half column by column (six indices a
  // column, top to bottom), then the lower half the same way.
  int32_t r = 1, g = 1, b = 0, i = 0;
  for (int32_t k = 1; k <= 36; ++k) {
    for (int32_t l = 1; l <= 6; ++l) {
      ++i;
      if (++b > 6) {
        b = 1;
        ++g;
      }
      if (g > 6) {
        b = 1;
        g = 1;
        ++r;
      }
      const size_t slot = static_cast<size_t>(i - 1);
      tables.cells[slot] = k <= 18 ? PaletteCell{k, l} : PaletteCell{k - 18, l + 6};
      tables.codes[slot] = r * 100 + g * 10 + b;
    }
  }
}

void QuantizeChannel(uint8_t& channel) {
  if (channel <= 25)
    channel = 1;
  else if (channel <= 76)
    channel = 2;
  else if (channel <= 127)
    channel = 3;
  else if (channel <= 178)
    channel = 4;
  else if (channel <= 229)
    channel = 5;
  else
    channel = 6;
}

void LevelToChannel(uint8_t& channel) {
  if (channel >= 1 && channel <= 6) channel = static_cast<uint8_t>((channel - 1) * 51);
}

}  // namespace dotweaver
