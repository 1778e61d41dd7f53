#include "core/front_end/overlay_drag.h"

namespace dotweaver {

void OverlayDrag::Press(ScreenPoint pointer) {
  dragging_ = true;
  start_pointer_ = pointer;
  start_position_ = position();
}

void OverlayDrag::Move(const std::function<ScreenPoint()>& read_pointer,
                       const std::function<void()>& place) {
  if (!dragging_) return;
  top_ = read_pointer().y + start_position_.y - start_pointer_.y;
  place();
  left_ = read_pointer().x + start_position_.x - start_pointer_.x;
  place();
}

}  // namespace dotweaver
