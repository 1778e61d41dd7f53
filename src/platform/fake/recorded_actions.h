#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/fake/recording_input.h"

namespace dotweaver::platform {

// A pointer action read back from recorded calls. For a click y2 equals y.
struct RecordedAction {
  enum class Kind { Click, Drag };
  Kind kind = Kind::Click;
  int32_t x = 0;
  int32_t y = 0;
  int32_t y2 = 0;
  friend bool operator==(const RecordedAction&, const RecordedAction&) = default;
};

// Reads the calls as a sequence of clicks and vertical drags, skipping key
// queries. A click is: confine to the pixel (x, y), down, up, screen size,
// confine to that whole screen, the pause of the pace (`pause_ms`). A drag
// pins (x, y) before the down and (x, y2) between down and up. With
// `skip_waits`, a pause of any length where an action would begin (a wait
// for the screen between actions) is skipped. Returns nothing if any other
// call is left.
std::optional<std::vector<RecordedAction>> RecognizeActions(const std::vector<InputCall>& calls,
                                                            int32_t pause_ms = 50,
                                                            bool skip_waits = false);

// "click X Y" or "drag X Y1 Y2".
std::string FormatAction(const RecordedAction& action);

}  // namespace dotweaver::platform
