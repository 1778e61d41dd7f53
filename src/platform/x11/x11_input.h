#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/input_backend.h"

struct _XDisplay;

namespace dotweaver::platform {

class AgeFlag;

struct X11InputOptions {
  // Answer key polls from a keyboard reading about 1 ms old at most instead
  // of asking the server every time (one round trip each). Starts one small
  // thread (see age_flag.h) that never touches the display.
  bool cache_keys = true;
};

// Input on the X display named by DISPLAY, through its own connection and
// the XTEST extension. Coordinates are root-window pixels of the default
// screen.
//
// Pointer contract: the pointer is moved only by ConfinePointer, and only
// when it lies outside the rectangle; nothing holds it afterwards (no grab),
// so the user's mouse stays free between and after actions. Every synthetic
// motion and button event is confirmed: the call returns once the server
// reports the pointer at the point and button 1 in the new state, or after
// kConfirmTimeout has passed. Without that wait a window manager's
// click-to-focus grab, which freezes the pointer for a moment, lets later
// events arrive at the wrong place.
//
// Button 1 is never left down: the destructor releases it if a press was not
// followed by a release.
class X11Input final : public InputBackend {
 public:
  static constexpr std::chrono::milliseconds kConfirmTimeout{1000};
  // With cached keys, the server's keyboard state is read at most this often;
  // a poll may see it up to this much (plus a scheduling delay) late.
  static constexpr std::chrono::milliseconds kKeymapMaxAge{1};

  // On failure returns null and sets `error` to one line.
  static std::unique_ptr<X11Input> Open(std::string& error, X11InputOptions options = {});

  ~X11Input() override;
  X11Input(const X11Input&) = delete;
  X11Input& operator=(const X11Input&) = delete;

  Result<> ConfinePointer(const ScreenRect& rect) override;
  Result<> LeftButtonDown() override;
  Result<> LeftButtonUp() override;
  // The primary RandR output's size when that output starts at the root
  // origin, otherwise the whole root window's size (see x11_screen.cpp).
  ScreenSize PrimaryScreenSize() override;
  ScreenPoint PrimaryScreenOrigin() override;
  void Pause(int32_t milliseconds) override;
  bool IsKeyHeld(Key key) override;

 private:
  struct KeyCodes {
    uint8_t escape = 0;
    uint8_t f2 = 0;
    uint8_t control_left = 0;
    uint8_t control_right = 0;
  };

  X11Input(_XDisplay* display, X11InputOptions options);

  Result<> SendButton(bool down);
  // Waits until the pointer is at (x, y) (when `check_position`) and button 1
  // is in the state this object last gave it, or the timeout passes.
  void Confirm(bool check_position, int32_t x, int32_t y);
  void ResolveKeyCodes();
  // Asks the server for the keyboard state and renews held_.
  void ReadKeymap();

  _XDisplay* display_;
  X11InputOptions options_;
  bool button_down_ = false;
  KeyCodes keys_;
  // Indexed by Key: held at the last reading.
  std::array<bool, static_cast<size_t>(Key::Control) + 1> held_{};
  // Null when keys are not cached.
  std::unique_ptr<AgeFlag> keymap_age_;
};

}  // namespace dotweaver::platform
