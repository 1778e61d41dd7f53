#pragma once

#include <string>
#include <vector>

#include "core/model/picture_model.h"
#include "core/pass/pass_windows.h"
#include "core/pass/screen_geometry.h"

namespace dotweaver::plan {

// The pointer actions of a pass over the model's picture that runs to its
// end with no key pressed, in order, one line each, "click X Y" or
// "drag X Y1 Y2" in screen coordinates, with the picture's pixel (0, 0) at
// `origin` and the palette anchor (the crosshair's centre) at `anchor`. The
// palette-selection clicks are among them: a click at `anchor`, then one on
// the colour's cell. The same at every pace. At display scale `scale` the
// points are those of the rule without the screen (screen_geometry.h), the
// origin being the picture window's top-left device pixel. The pass draws
// into the model's editor (EditorOf): its colours' points, its kind of
// palette and its brush.
std::vector<std::string> FullPassActions(const PictureModel& model, ScreenPoint origin,
                                         ScreenPoint anchor, DisplayScale scale = {});

}  // namespace dotweaver::plan
