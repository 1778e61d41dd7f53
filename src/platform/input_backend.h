#pragma once

#include <cstdint>

namespace dotweaver::platform {

// Keys the hot-key polling and the resume gesture look at. Control means
// either Ctrl key.
enum class Key { Escape, F2, Control };

// A screen rectangle in primary-screen pixels; right and bottom are exclusive,
// so {x, y, x + 1, y + 1} holds exactly the pixel (x, y).
struct ScreenRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct ScreenSize {
  int32_t width = 0;
  int32_t height = 0;
  friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

// Everything the pointer actions and the hot-key polling take from the
// desktop, and no more. One implementation per desktop, chosen by the build,
// plus a recording fake for tests. Calls come from the user-interface thread.
class InputBackend {
 public:
  virtual ~InputBackend() = default;

  // Brings the pointer into `rect` at once if it lies outside it. Whether the
  // desktop keeps holding it there afterwards is the backend's matter: the
  // X11 backend never holds the pointer.
  virtual void ConfinePointer(const ScreenRect& rect) = 0;
  // Left button events at the pointer's current position.
  virtual void LeftButtonDown() = 0;
  virtual void LeftButtonUp() = 0;
  virtual ScreenSize PrimaryScreenSize() = 0;
  // Blocks the calling thread for `milliseconds`.
  virtual void Pause(int32_t milliseconds) = 0;
  // True while the key is held down, whatever window has the focus.
  virtual bool IsKeyHeld(Key key) = 0;
};

}  // namespace dotweaver::platform
