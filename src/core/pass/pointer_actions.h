#pragma once

#include <cstdint>
#include <functional>

#include "base/result.h"
#include "platform/input_backend.h"

namespace dotweaver {

// Screen coordinates: primary-screen pixels, origin at its top-left corner,
// passed to the backend unchanged (no range test).
//
// An action fails when the desktop does not confirm one of its events; it then
// makes no further event except the release of a button it pressed, so the
// button is never left down, and returns the backend's error.

// The pause after every action unless a pass is given another pace.
inline constexpr int32_t kActionPauseMs = 50;

// Left click at (x, y), then brings the pointer back onto the primary screen
// and pauses `pause_ms` (the pace; the backend is asked for the pause even
// at 0 ms). `before_pause`, when given, runs once the click has succeeded,
// just before the pause, so that its time is part of the pause and the pace
// of the actions stays even.
Result<> ClickAt(platform::InputBackend& input, int32_t x, int32_t y,
                 const std::function<void()>& before_pause = {}, int32_t pause_ms = kActionPauseMs);
// Left button pressed at (x, y1), released at (x, y2), then as ClickAt.
Result<> DragVertical(platform::InputBackend& input, int32_t x, int32_t y1, int32_t y2,
                      int32_t pause_ms = kActionPauseMs);
// Places the pointer on (x, y) through a one-pixel confinement.
Result<> PinCursor(platform::InputBackend& input, int32_t x, int32_t y);
// Brings the pointer back onto the primary screen (a confinement to the whole
// screen); the backend holds nothing afterwards, so the pointer stays free.
Result<> ReleaseCursor(platform::InputBackend& input);

// a + b in screen coordinates: a plain 32-bit sum that wraps rather than
// overflows, for points far off the screen.
constexpr int32_t ScreenSum(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace dotweaver
