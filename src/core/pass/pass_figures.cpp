#include "core/pass/pass_figures.h"

#include <algorithm>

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
          return IsEditorColour(model, index) ? index : 0;
        },
        [&](VerticalRun run) {
          ++figures.clicks;
          if (run.has_drag()) ++figures.drags;
        });
  }
  const Editor& editor = EditorOf(model);
  const int64_t pause = std::max(pause_ms, editor.pause_ms.value_or(0));
  const int64_t clicks_per_selection = editor.palette == PaletteKind::kPopUp ? 2 : 1;
  figures.duration_ms =
      pause * (clicks_per_selection * figures.palette_selections + figures.clicks + figures.drags);
  return figures;
}

}  // namespace dotweaver
