#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace dotweaver {

// The 216 web-safe colours. A level 1..6 stands for the channel value
// (level - 1) * 51; a palette index 1..216 is (R - 1) * 36 + (G - 1) * 6 + B
// for levels R, G, B; a level code is R * 100 + G * 10 + B.
inline constexpr int32_t kPaletteSize = 216;

// Whether `value` is a palette index, 1..216: what a grid cell of a loaded
// picture holds, and what a pass draws.
constexpr bool IsPaletteIndex(int32_t value) { return value >= 1 && value <= kPaletteSize; }

// A cell of the target editor's 18-column by 12-row colour grid, 1-based.
struct PaletteCell {
  int32_t column = 0;
  int32_t row = 0;
  friend bool operator==(const PaletteCell&, const PaletteCell&) = default;
};

// Every colour's level code and its cell in the target's grid, both indexed by
// palette index 1..216. All zeros until BuildPalette fills them.
struct PaletteTables {
  std::array<int32_t, kPaletteSize> codes{};
  std::array<PaletteCell, kPaletteSize> cells{};

  int32_t code(int32_t index) const { return codes[static_cast<size_t>(index - 1)]; }
  PaletteCell cell(int32_t index) const { return cells[static_cast<size_t>(index - 1)]; }
  friend bool operator==(const PaletteTables&, const PaletteTables&) = default;
};

void BuildPalette(PaletteTables& tables);

// Replaces a channel value 0..255 by the level 1..6 whose channel value is
// nearest.
void QuantizeChannel(uint8_t& channel);

// Replaces a level 1..6 by its channel value; any other value is left as is.
void LevelToChannel(uint8_t& channel);

// The palette index of the colour with these levels.
constexpr int32_t PaletteIndexOfLevels(int32_t r, int32_t g, int32_t b) {
  return (r - 1) * 36 + (g - 1) * 6 + b;
}

}  // namespace dotweaver
