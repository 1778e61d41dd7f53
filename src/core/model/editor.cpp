#include "core/model/editor.h"

#include "core/model/palette.h"

namespace dotweaver {

Editor DefaultEditor() {
  PaletteTables tables;
  BuildPalette(tables);
  Editor editor;
  editor.name = "default";
  editor.colours.reserve(kPaletteSize);
  for (int32_t index = 1; index <= kPaletteSize; ++index) {
    uint8_t r = static_cast<uint8_t>(tables.code(index) / 100);
    uint8_t g = static_cast<uint8_t>(tables.code(index) / 10 % 10);
    uint8_t b = static_cast<uint8_t>(tables.code(index) % 10);
    LevelToChannel(r);
    LevelToChannel(g);
    LevelToChannel(b);
    const PaletteCell cell = tables.cell(index);
    editor.colours.push_back({Rgb{r, g, b}, EditorOffset{14'000 * (cell.column - 1),
                                                         14'000 * (cell.row - 1) - 196'000}});
  }
  return editor;
}

}  // namespace dotweaver
