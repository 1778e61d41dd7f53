#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>

#include "platform/input_backend.h"
#include "platform/shared/action_pace.h"

struct _XDisplay;

namespace dotweaver::platform {

class AgeFlag;

// How long the server may take to show a synthetic event in its pointer
// state before the call fails. A window manager's click-to-focus grab holds
// events back for a few milliseconds; a second is far beyond any such delay.
inline constexpr std::chrono::milliseconds kX11ConfirmTimeout{1000};

struct X11InputOptions {
  // Answer key polls from a keyboard reading about 1 ms old at most instead
  // of asking the server every time (one round trip each). Starts one small
  // thread (see platform/shared/age_flag.h) that never touches the display.
  bool cache_keys = true;
  std::chrono::milliseconds confirm_timeout = kX11ConfirmTimeout;
};

// Input on the X display named by DISPLAY, through its own connection and
// the XTEST extension, on the default screen. The general contract is
// InputBackend's; what this backend adds:
//
// - Screen coordinates become root-window pixels by adding the primary
//   monitor's origin. The primary monitor is the primary RandR 1.5 monitor,
//   else the primary output's CRTC, else the whole root window. The layout
//   and the root's size are read again on every call that needs them (a
//   round trip or two, nothing next to an action's pause), so monitors
//   rearranged or a root resized at run time count at once.
// - A pointer target is clamped into the root window before it is sent, and
//   that clamped point is the one confirmed. A point the server then keeps
//   the pointer off (a gap between monitors, another client's confining
//   grab) fails with kPointerNotConfirmed.
// - Confirmation polls the server's pointer state (XQueryPointer) until the
//   pointer stands on the point, or button 1 is in the state sent, for at
//   most confirm_timeout. Without that wait a window manager's click-to-focus
//   grab, which freezes the pointer for a moment, would let later events
//   arrive at the wrong place. Button 1 is the core pointer's: while the user
//   holds it on a real mouse, a release cannot bring it up and fails with
//   kButtonNotConfirmed.
// - Pause counts from the moment the first motion or button event after the
//   previous Pause was flushed to the server (see platform/shared/action_pace.h).
// - Keys are watched on every key code that carries their keysyms. The key
//   codes are found again after another client changes the keyboard mapping;
//   the change is noticed from the events queued by the keymap reading's own
//   round trip, so the cached poll costs what it did.
class X11Input final : public InputBackend {
 public:
  // With cached keys, the server's keyboard state is read at most this often;
  // a poll may see it up to this much (plus a scheduling delay) late.
  static constexpr std::chrono::milliseconds kKeymapMaxAge{1};

  // Fails with kNoDisplay or kNoSyntheticInput and one line of English.
  static Result<std::unique_ptr<X11Input>> Open(X11InputOptions options = {});

  ~X11Input() override;
  X11Input(const X11Input&) = delete;
  X11Input& operator=(const X11Input&) = delete;

  Result<> ConfinePointer(const ScreenRect& rect) override;
  Result<> LeftButtonDown() override;
  Result<> LeftButtonUp() override;
  ScreenSize PrimaryScreenSize() override;
  ScreenPoint PrimaryScreenOrigin() override;
  // Xft.dpi / 96 (see ScaleFromXftDpi), as the resources stood at Open.
  int32_t DesktopScaleThousandths() override { return desktop_scale_; }
  void Pause(int32_t milliseconds) override;
  bool IsKeyHeld(Key key) override;

 private:
  static constexpr size_t kKeyCount = static_cast<size_t>(Key::Control) + 1;
  // One bit per key code, laid out as XQueryKeymap answers.
  using KeyCodeSet = std::array<uint8_t, 32>;

  // The primary monitor and the root window as the server has them now.
  struct Layout {
    ScreenPoint origin;  // the primary monitor's top-left, root pixels
    ScreenSize primary;
    ScreenSize root;
  };

  X11Input(_XDisplay* display, X11InputOptions options);

  Layout ReadLayout();
  Result<> SendButton(bool down);
  // Polls the pointer until it stands on root pixel (x, y), or until the
  // timeout; true when it did.
  bool ConfirmPosition(int32_t x, int32_t y);
  // Polls the pointer until button 1 is down or up as asked, or until the
  // timeout; true when it was.
  bool ConfirmButton(bool down);
  // Asks the server to tell this connection of keyboard mapping changes.
  void WatchKeyboardMapping();
  void ResolveKeyCodes();
  // Drops the events queued on the connection; true when one of them told of
  // a changed keyboard mapping.
  bool TakeKeyboardMappingChanges();
  // Asks the server for the keyboard state and renews held_.
  void ReadKeymap();

  _XDisplay* display_;
  X11InputOptions options_;
  // RandR's version, 0.0 without the extension.
  int randr_major_ = 0;
  int randr_minor_ = 0;
  // The XKB extension's event code, -1 without it.
  int xkb_event_base_ = -1;
  bool button_down_ = false;
  int32_t desktop_scale_ = kUnscaledThousandths;
  ActionPace pace_;
  // Indexed by Key: the key codes that count as that key.
  std::array<KeyCodeSet, kKeyCount> key_codes_{};
  // Indexed by Key: held at the last reading.
  std::array<bool, kKeyCount> held_{};
  // Null when keys are not cached.
  std::unique_ptr<AgeFlag> keymap_age_;
};

}  // namespace dotweaver::platform
