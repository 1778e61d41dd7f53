#pragma once

#include <cstdint>
#include <functional>

#include "platform/input_backend.h"

namespace dotweaver {

using platform::ScreenPoint;

// Where an overlay window stands and how the user drags it, free of any
// toolkit. Left and Top are the screen coordinates of the window's top-left
// client pixel; the window keeps them while hidden and is placed from them.
// Nothing confines them to a monitor.
//
// The drag: a press of any mouse button on the window stores the pointer and
// Left/Top; every later pointer motion sets Top from a pointer reading, then
// Left from a fresh one; a release ends it. A front end hands over the
// presses and releases the window receives and every motion while the drag
// is on, wherever the pointer is.
class OverlayDrag {
 public:
  explicit OverlayDrag(ScreenPoint start) : left_(start.x), top_(start.y) {}

  int32_t left() const { return left_; }
  int32_t top() const { return top_; }
  ScreenPoint position() const { return {left_, top_}; }
  void set_left(int32_t left) { left_ = left; }
  void set_top(int32_t top) { top_ = top; }
  void set_position(ScreenPoint position) {
    left_ = position.x;
    top_ = position.y;
  }

  bool dragging() const { return dragging_; }

  // A button went down with the pointer at `pointer` (screen coordinates):
  // starts the drag, or starts it again from here when one is on.
  void Press(ScreenPoint pointer);
  // A pointer motion. While dragging: Top := reading.y + start Top - start y,
  // `place`; then from a second reading Left := reading.x + start Left -
  // start x, `place`. Does nothing otherwise. `read_pointer` answers the
  // pointer's screen position at the moment of the call.
  void Move(const std::function<ScreenPoint()>& read_pointer, const std::function<void()>& place);
  // A button went up: the drag ends.
  void Release() { dragging_ = false; }

 private:
  int32_t left_;
  int32_t top_;
  bool dragging_ = false;
  ScreenPoint start_pointer_;
  ScreenPoint start_position_;
};

}  // namespace dotweaver
