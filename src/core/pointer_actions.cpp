#include "core/pointer_actions.h"

namespace dotweaver {

// Contract with the backend: the pointer is placed only by confining it to a
// one-pixel rectangle, and button events land wherever the pointer stands.
// ReleaseCursor brings the pointer back onto the primary screen after every
// action but leaves nothing held: ConfinePointer moves a pointer that lies
// outside the rectangle and does not keep it there, so the user's mouse is
// free between actions and after a pass.

void PinCursor(platform::InputBackend& input, int32_t x, int32_t y) {
  input.ConfinePointer({x, y, ScreenSum(x, 1), ScreenSum(y, 1)});
}

void ReleaseCursor(platform::InputBackend& input) {
  const platform::ScreenSize screen = input.PrimaryScreenSize();
  input.ConfinePointer({0, 0, screen.width, screen.height});
}

void ClickAt(platform::InputBackend& input, int32_t x, int32_t y) {
  PinCursor(input, x, y);
  input.LeftButtonDown();
  input.LeftButtonUp();
  ReleaseCursor(input);
  input.Pause(kActionPauseMs);
}

void DragVertical(platform::InputBackend& input, int32_t x, int32_t y1, int32_t y2) {
  // With the button down the pointer jumps straight to the end point.
  PinCursor(input, x, y1);
  input.LeftButtonDown();
  PinCursor(input, x, y2);
  input.LeftButtonUp();
  ReleaseCursor(input);
  input.Pause(kActionPauseMs);
}

}  // namespace dotweaver
