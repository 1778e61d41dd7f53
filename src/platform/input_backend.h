#pragma once

#include <cstdint>

#include "base/result.h"

namespace dotweaver::platform {

// Keys the hot-key polling and the resume gesture look at. Control means
// either Ctrl key.
enum class Key { Escape, F2, Control };

// The hot keys that can act at the moment. A desktop that reports a key only
// to the window with the focus lets a program watch one everywhere only by
// taking it from every other program; its backend takes just these.
enum class HotKeys {
  kNone,    // no pass runs and none waits to be resumed
  kPass,    // a pass runs: Esc and F2 (without Ctrl)
  kResume,  // a pass was paused or failed: Ctrl+F2
};

// A point in screen coordinates: primary-screen pixels, origin at the primary
// monitor's top-left corner, so points left of or above it are negative.
struct ScreenPoint {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// A rectangle in screen coordinates; right and bottom are exclusive, so
// {x, y, x + 1, y + 1} holds exactly the pixel (x, y).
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
// desktop, and no more. One implementation per desktop, plus fakes for tests.
// Calls come from the user-interface thread. All points are screen
// coordinates (see ScreenPoint).
//
// What every backend must do:
// - ConfinePointer brings the pointer into the rectangle at once when it lies
//   outside it, and never holds it there afterwards: no lasting confinement,
//   grab or barrier, so the user's mouse is free between actions and after a
//   pass.
// - Every event is confirmed: a call returns once the desktop has the pointer
//   where it was sent (or where the desktop itself puts a point beyond its
//   edge) and the button in the state it was given. When the desktop does not
//   confirm within the backend's limit, the call fails with
//   kPointerNotConfirmed or kButtonNotConfirmed and a message for the user.
// - The left button is never left down: a backend destroyed after a press
//   with no release releases it.
class InputBackend {
 public:
  static constexpr int32_t kUnscaledThousandths = 1000;

  virtual ~InputBackend() = default;

  virtual Result<> ConfinePointer(const ScreenRect& rect) = 0;
  // Left button events at the pointer's current position.
  virtual Result<> LeftButtonDown() = 0;
  virtual Result<> LeftButtonUp() = 0;
  virtual ScreenSize PrimaryScreenSize() = 0;
  // Where screen coordinates' origin, the primary monitor's top-left corner,
  // lies in the window system's own coordinates (on X11, root-window pixels).
  // Front ends place their windows and read their positions through it.
  virtual ScreenPoint PrimaryScreenOrigin() = 0;
  // How many device pixels of the primary monitor the desktop gives one
  // 96-dpi pixel, in thousandths (1000 at 100 %, 1250 at 125 %): the scale
  // at which the desktop's browsers and its programs made for 96 dpi draw
  // there, screen coordinates being device pixels. Read at start-up.
  virtual int32_t DesktopScaleThousandths() { return kUnscaledThousandths; }
  // The pause after an action: blocks until `milliseconds` have passed since
  // the action began, that is since the first pointer or button call after
  // the previous Pause (or for `milliseconds` from now when there was none),
  // so that actions begin at that pace however long the desktop takes to
  // place and confirm their events.
  virtual void Pause(int32_t milliseconds) = 0;
  // True while the key is held down, whatever window has the focus. Where
  // keys are taken from other programs (see WatchHotKeys), only the keys of
  // the current HotKeys are ever seen held, and a press shows as held at the
  // next poll even when the key was let go before it.
  virtual bool IsKeyHeld(Key key) = 0;
  // Which hot keys matter from now on; a backend that can watch every key
  // without taking it from anyone ignores it. The backend gives the keys
  // back when it is destroyed, and the desktop's keys must not stay taken
  // when the program dies.
  virtual void WatchHotKeys(HotKeys keys) { (void)keys; }
  // True when the front end's always-on-top windows must bypass the window
  // manager to stand where the program puts them and follow their drags (a
  // tiling compositor would tile or centre them otherwise).
  virtual bool OverlaysBypassWindowManager() { return false; }
};

}  // namespace dotweaver::platform
