#include "core/pass/pass_figures.h"

#include "core/model/colour_presence.h"
#include "core/pass/pointer_actions.h"

namespace dotweaver {

PassFigures CountPassFigures(const PictureModel& model, int32_t pause_ms) {
  const int32_t width = model.source.width();
  const int32_t height = model.source.height();
  PassFigures figures;
  figures.palette_selections = FindColours(model).count();
  for (int32_t x = 0; x < width; ++x) {
    for (int32_t y = 0; y < height;) {
      const int32_t index = model.grid.at(x, y);
      int32_t end = y + 1;
      while (end < height && model.grid.at(x, end) == index) ++end;
      // A pass draws only cells holding a palette index.
      if (index >= 1 && index <= kPaletteSize) {
        ++figures.clicks;
        if (end - y >= 2) ++figures.drags;
      }
      y = end;
    }
  }
  figures.duration_ms = int64_t{pause_ms} *
                        (2 * int64_t{figures.palette_selections} + figures.clicks + figures.drags);
  return figures;
}

}  // namespace dotweaver
