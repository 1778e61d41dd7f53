#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/input_backend.h"
#include "platform/shared/action_pace.h"

namespace dotweaver::platform {

class AgeFlag;

// How long the desktop may take to show a synthetic event in its cursor and
// button state before the call fails. Windows shows one within a millisecond
// or two, wine within a few; a second is far beyond either.
inline constexpr std::chrono::milliseconds kWin32ConfirmTimeout{1000};

struct Win32InputOptions {
  // Answer key polls from a reading about 1 ms old at most instead of asking
  // the system every time (four calls a poll when no key is held). Starts one
  // small thread (see platform/shared/age_flag.h).
  bool cache_keys = true;
  std::chrono::milliseconds confirm_timeout = kWin32ConfirmTimeout;
};

// Input on the interactive desktop through SendInput. The general contract is
// InputBackend's; what this backend adds:
//
// - Screen coordinates are Windows' own: the primary monitor's top-left
//   corner is always (0, 0). The process is made DPI aware on opening (see
//   dpi_awareness.h), so that every coordinate is a physical pixel.
// - The desktop's scale is the primary monitor's DPI over 96 as it stands
//   when the backend opens (desktop_scale_win32.h): the scale Windows would
//   stretch a program that is not DPI aware to, and browsers draw pages at.
// - Every pointer event is one absolute move over the virtual screen, and a
//   button event travels in the same input as the move to the pointer's
//   position, so that the press or release lands on that point even where a
//   separate button event would land on an older position (wine does so).
//   A target beyond the virtual screen is clamped into it before it is sent,
//   and that point is the one confirmed; a point in a gap between monitors,
//   where Windows keeps the pointer off, fails with kPointerNotConfirmed.
// - The left button is the primary one: with the mouse buttons swapped in the
//   system settings, the right button's events are sent, as a physical mouse
//   would, and its state confirmed.
// - Confirmation polls GetCursorPos and GetAsyncKeyState until the pointer
//   stands on the point and the button is in the state sent, for at most
//   confirm_timeout. While the user holds the button on a real mouse a
//   release cannot bring it up and fails with kButtonNotConfirmed.
// - Pause counts from the first event sent after the previous Pause. While
//   the backend is open the system timer runs at 1 ms, so that pauses end
//   on time rather than up to 15.6 ms late.
// - A key is held by GetAsyncKeyState's reading (see async_key_state.h);
//   Control is either Ctrl key.
class Win32Input final : public InputBackend {
 public:
  // With cached keys, the key state is read at most this often; a poll may
  // see it up to this much (plus a scheduling delay) late.
  static constexpr std::chrono::milliseconds kKeyStateMaxAge{1};

  // Fails with kNoDisplay and one line of English when the process has no
  // interactive desktop (a service, a locked workstation's secure desktop).
  static Result<std::unique_ptr<Win32Input>> Open(Win32InputOptions options = {});

  ~Win32Input() override;
  Win32Input(const Win32Input&) = delete;
  Win32Input& operator=(const Win32Input&) = delete;

  Result<> ConfinePointer(const ScreenRect& rect) override;
  Result<> LeftButtonDown() override;
  Result<> LeftButtonUp() override;
  ScreenSize PrimaryScreenSize() override;
  ScreenPoint PrimaryScreenOrigin() override;
  int32_t DesktopScaleThousandths() override { return desktop_scale_; }
  void Pause(int32_t milliseconds) override;
  bool IsKeyHeld(Key key) override;

 private:
  static constexpr size_t kKeyCount = static_cast<size_t>(Key::Control) + 1;

  explicit Win32Input(Win32InputOptions options);

  // Sends one mouse input: an absolute move to `point` (on the virtual
  // screen; none: no move) carrying `button_flags` (MOUSEEVENTF_*DOWN/UP, or
  // 0). False when the system refused it.
  bool Send(const std::optional<ScreenPoint>& point, uint32_t button_flags);
  Result<> SendButton(bool down);
  // Polls until the pointer stands on `point` (none: anywhere) and, when
  // `button` (a virtual key) is not 0, that button is down or up as `down`
  // says; true when both held before the timeout.
  bool Confirm(const std::optional<ScreenPoint>& point, int button, bool down);
  // Reads every key, renews held_ and restarts key_age_.
  void ReadKeys();

  Win32InputOptions options_;
  int32_t desktop_scale_;
  // The virtual key of the physical button last pressed and not released
  // since, 0 when none: the one the destructor releases.
  int pressed_button_ = 0;
  ActionPace pace_;
  // Indexed by Key: held at the last reading.
  std::array<bool, kKeyCount> held_{};
  // Null when keys are not cached.
  std::unique_ptr<AgeFlag> key_age_;
};

}  // namespace dotweaver::platform
