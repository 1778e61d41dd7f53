#include "core/pass/pass_figures.h"

#include "core/model/colour_presence.h"
#include "core/pass/pointer_actions.h"
#include "core/pass/vertical_runs.h"

namespace dotweaver {

PassFigures CountPassFigures(const PictureModel& model, int32_t pause_ms) {
  const int32_t width = model.source.width();
  const int32_t height = model.source.height();
  PassFigures figures;
  figures.palette_selections = FindColours(model).count();
  for (int32_t x = 0; x < width; ++x) {
    WalkVerticalRuns(
        height, [](int32_t) { return true; },
        // A pass draws only cells holding a palette index.
        [&](int32_t y) {
          const int32_t index = model.grid.at(x, y);
          return IsPaletteIndex(index) ? index : 0;
        },
        [&](VerticalRun run) {
          ++figures.clicks;
          if (run.has_drag()) ++figures.drags;
        });
  }
  figures.duration_ms = int64_t{pause_ms} *
                        (2 * int64_t{figures.palette_selections} + figures.clicks + figures.drags);
  return figures;
}

}  // namespace dotweaver
