#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/screen_reader.h"

struct wl_display;

namespace dotweaver::platform::testing {

// What the probe's surface was told by the pointer.
struct PointerEvent {
  enum class Kind { kMotion, kPress, kRelease };
  Kind kind = Kind::kMotion;
  // Surface pixels, which are layout pixels: the surface fills the output
  // at (0, 0).
  double x = 0;
  double y = 0;
};

// A native Wayland client with one fullscreen surface on the first
// output, which keeps the keyboard focus: it records the pointer events and
// the key presses that reach it. Events are taken in by Pump, a round trip
// on the probe's own connection, so a test pumps after the compositor has
// handled what it sent.
class WaylandProbe {
 public:
  // Null (with a test failure) when the surface cannot be shown.
  static std::unique_ptr<WaylandProbe> Show();
  ~WaylandProbe();

  // The colour the surface shows at (x, y), different for every pixel of a
  // 256 by 256 block.
  static ScreenColour ColourAt(int32_t x, int32_t y) {
    return {static_cast<uint8_t>(x & 0xFF), static_cast<uint8_t>(y & 0xFF),
            static_cast<uint8_t>(0x40 + ((x >> 8) & 0x0F) * 8 + ((y >> 8) & 0x07))};
  }

  void Pump();
  // Pumps until `count` key presses have arrived or `timeout_ms` passed;
  // gives the presses seen.
  int AwaitKeyPresses(int count, int timeout_ms);

  std::vector<PointerEvent>& pointer_events();
  // Where the pointer was on the surface at its last event, in whole
  // surface pixels.
  ScreenPoint pointer() const;
  int key_presses() const;

  struct State;

 private:
  explicit WaylandProbe(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace dotweaver::platform::testing
