#include "plan/plan_actions.h"

#include <algorithm>

#include "core/pass/drawing_run.h"
#include "core/pass/fixed_pass_windows.h"
#include "core/pass/pointer_actions.h"
#include "core/pass/run_control.h"
#include "platform/fake/recorded_actions.h"
#include "platform/fake/recording_input.h"

namespace dotweaver::plan {

std::vector<std::string> FullPassActions(const PictureModel& model, ScreenPoint origin,
                                         ScreenPoint anchor, DisplayScale scale) {
  // The crosshair window where the pass finds `anchor` again as its centre.
  const int32_t centre = ScaledRound(scale, kCrosshairCentre);
  FixedPassWindows windows(origin, {ScreenSum(anchor.x, -centre), ScreenSum(anchor.y, -centre)});
  platform::RecordingInput input;
  // A full-size picture polls 36 million times; only the actions matter here.
  input.set_record_key_queries(false);
  RunControl run;
  PassPoints points;
  PassOptions options;
  options.scale = scale;
  (void)RunDrawingPass(model, run, points, windows, input, options, nullptr);

  std::vector<std::string> lines;
  // The pass makes nothing but clicks and drags, so the calls always read back.
  const int32_t pause_ms = std::max(options.pause_ms, EditorOf(model).pause_ms.value_or(0));
  const auto actions = platform::RecognizeActions(input.calls(), pause_ms).value();
  for (const auto& action : actions) {
    lines.push_back(platform::FormatAction(action));
  }
  return lines;
}

}  // namespace dotweaver::plan
