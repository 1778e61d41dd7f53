#include "core/pass/pointer_actions.h"

namespace dotweaver {

// Contract with the backend: the pointer is placed only by confining it to a
// one-pixel rectangle, and button events land wherever the pointer stands.
// ReleaseCursor brings the pointer back onto the primary screen after every
// action but leaves nothing held, so the user's mouse is free between actions
// and after a pass.

namespace {

// The press is made only once the pointer stands on its point; once made, the
// release follows whatever else fails, and the first failure is the one told.
Result<> PressMoveRelease(platform::InputBackend& input, int32_t x, int32_t y1, int32_t y2,
                          bool drag, const std::function<void()>& before_pause, int32_t pause_ms) {
  if (Result<> pinned = PinCursor(input, x, y1); !pinned) return pinned;
  if (Result<> down = input.LeftButtonDown(); !down) {
    (void)input.LeftButtonUp();
    return down;
  }
  Result<> moved = drag ? PinCursor(input, x, y2) : Ok();
  Result<> up = input.LeftButtonUp();
  if (!moved) return moved;
  if (!up) return up;
  if (Result<> released = ReleaseCursor(input); !released) return released;
  if (before_pause) before_pause();
  input.Pause(pause_ms);
  return Ok();
}

}  // namespace

Result<> PinCursor(platform::InputBackend& input, int32_t x, int32_t y) {
  return input.ConfinePointer({x, y, ScreenSum(x, 1), ScreenSum(y, 1)});
}

Result<> ReleaseCursor(platform::InputBackend& input) {
  const platform::ScreenSize screen = input.PrimaryScreenSize();
  return input.ConfinePointer({0, 0, screen.width, screen.height});
}

Result<> ClickAt(platform::InputBackend& input, int32_t x, int32_t y,
                 const std::function<void()>& before_pause, int32_t pause_ms) {
  return PressMoveRelease(input, x, y, y, false, before_pause, pause_ms);
}

Result<> DragVertical(platform::InputBackend& input, int32_t x, int32_t y1, int32_t y2,
                      int32_t pause_ms) {
  // With the button down the pointer jumps straight to the end point.
  return PressMoveRelease(input, x, y1, y2, true, {}, pause_ms);
}

}  // namespace dotweaver
