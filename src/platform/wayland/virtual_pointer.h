#pragma once

#include <cstdint>
#include <memory>

#include "base/result.h"

struct wl_display;
struct zwlr_virtual_pointer_manager_v1;
struct zwlr_virtual_pointer_v1;

namespace dotweaver::platform {

// One wlroots virtual pointer in the compositor's default seat, on a Wayland
// connection of its own (WAYLAND_DISPLAY). It lives as long as the object:
// creating and destroying virtual pointers over and over has crashed sway
// 1.7 while XWayland ran.
class VirtualPointer {
 public:
  // Fails with kNoDisplay without a reachable Wayland display, and with
  // kNoSyntheticInput when the compositor offers no virtual pointer; one
  // line of English.
  static Result<std::unique_ptr<VirtualPointer>> Open();
  // Whether the Wayland display named by WAYLAND_DISPLAY offers virtual
  // pointers; false when there is none.
  static bool Offered();

  ~VirtualPointer();
  VirtualPointer(const VirtualPointer&) = delete;
  VirtualPointer& operator=(const VirtualPointer&) = delete;

  // Each call returns once the compositor has handled its events (a round
  // trip), true when it did; false once the connection has failed.
  //
  // Puts the pointer at (x / x_extent, y / y_extent) of the output layout's
  // bounding box: with the box's size as the extent, at layout pixel
  // (box x + x, box y + y).
  bool MoveTo(uint32_t x, uint32_t y, uint32_t x_extent, uint32_t y_extent);
  // The left button pressed (down) or released.
  bool LeftButton(bool down);

 private:
  VirtualPointer(wl_display* display, zwlr_virtual_pointer_manager_v1* manager,
                 zwlr_virtual_pointer_v1* pointer);
  bool FrameAndConfirm();

  wl_display* display_;
  zwlr_virtual_pointer_manager_v1* manager_;
  zwlr_virtual_pointer_v1* pointer_;
};

}  // namespace dotweaver::platform
