#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/input_backend.h"
#include "platform/shared/action_pace.h"
#include "platform/wayland/hot_key_bindings.h"
#include "platform/wayland/output_layout.h"

namespace dotweaver::platform {

class BindingWatch;
class BindingWatchdog;
class SwayIpc;
class VirtualPointer;

// Input on sway (a wlroots compositor), for programs whose windows live on
// XWayland, whose root-window pixels are the compositor's layout pixels. The
// general contract is InputBackend's; what this backend adds:
//
// - The pointer is one wlroots virtual pointer (virtual_pointer.h), moved by
//   absolute motion over the output layout's bounding box; a point beyond
//   the box is clamped into it before it is sent. The compositor tells no
//   client where the pointer is, so an event counts as confirmed once the
//   compositor has handled it (a round trip), and a failed connection fails
//   the call.
// - For the same reason the backend knows only where it put the pointer
//   itself. ConfinePointer to a single pixel always sends the pointer there
//   (the user's hand may have moved it since); to a larger rectangle it moves
//   the pointer only when the point it last sent lies outside, and before
//   its first motion not at all.
// - Screen coordinates become layout pixels by adding the primary output's
//   position. The primary output is the one focused when the backend opened,
//   kept by name while it stays (then the focused one, else the first). The
//   layout is asked of sway's IPC (get_outputs) on every call that needs it.
// - Keys: sway tells a program of keys only while one of its windows has the
//   focus, so the hot keys are watched as sway bindings, bound only for the
//   HotKeys of WatchHotKeys: a bound key reaches no program. Their presses
//   and releases come as binding events (binding_watch.h). The bindings are
//   dropped when the backend is destroyed, and by a watchdog process
//   (binding_watchdog.h) when the program dies in any other way.
// - A combination held down when the hot keys change stays bound, unseen,
//   until its release is reported, and is unbound at the next IsKeyHeld:
//   sway 1.7 keeps pointers to the binding a held key runs on repeat and on
//   release, and unbinding it frees that binding while the pointers stay, so
//   sway would run whichever binding it put in the same memory next (seen:
//   F2 without Ctrl, over and over, while Ctrl+F2 stayed held). So a
//   Ctrl+F2 held past the resume counts neither as F2 nor as Ctrl in the
//   pass it started, and only a new press shows a key held that was down
//   before the hot keys changed.
// - Pause: as X11Input's (platform/shared/action_pace.h). Keep at least 1 ms between actions:
//   with none, sway 1.7 has been seen to disconnect a browser.
class WaylandInput final : public InputBackend {
 public:
  // Needs WAYLAND_DISPLAY and SWAYSOCK. Fails with kNoDisplay or
  // kNoSyntheticInput and one line of English.
  static Result<std::unique_ptr<WaylandInput>> Open();

  ~WaylandInput() override;
  WaylandInput(const WaylandInput&) = delete;
  WaylandInput& operator=(const WaylandInput&) = delete;

  Result<> ConfinePointer(const ScreenRect& rect) override;
  Result<> LeftButtonDown() override;
  Result<> LeftButtonUp() override;
  ScreenSize PrimaryScreenSize() override;
  ScreenPoint PrimaryScreenOrigin() override;
  // Layout pixels are already 96-dpi pixels at any output scale: sway draws
  // XWayland's windows and a Wayland browser's CSS pixels one layout pixel
  // each, and grim reads the screen at that scale.
  int32_t DesktopScaleThousandths() override { return kUnscaledThousandths; }
  void Pause(int32_t milliseconds) override;
  bool IsKeyHeld(Key key) override;
  void WatchHotKeys(HotKeys keys) override;
  bool OverlaysBypassWindowManager() override { return true; }

  // The tag of this program's binding commands ("nop <tag>-...").
  const std::string& binding_tag() const { return tag_; }

 private:
  static constexpr size_t kKeyCount = static_cast<size_t>(Key::Control) + 1;

  WaylandInput(std::unique_ptr<VirtualPointer> pointer, std::unique_ptr<SwayIpc> commands,
               std::unique_ptr<BindingWatch> watch, std::unique_ptr<BindingWatchdog> watchdog,
               std::string tag, OutputLayout layout);

  OutputLayout ReadLayout();
  Result<> SendButton(bool down);
  // Binds the combinations of watched_ not bound yet, and unbinds the bound
  // ones watched_ does not take unless they are held down.
  void Rebind();
  // Whether `combo` is one watched_ takes and is down (pressed since the
  // hot keys changed), or was pressed since `key` last asked.
  bool SeenFor(Key key, BoundCombo combo);

  std::unique_ptr<VirtualPointer> pointer_;
  std::unique_ptr<SwayIpc> commands_;
  std::unique_ptr<BindingWatch> watch_;
  std::unique_ptr<BindingWatchdog> watchdog_;
  std::string tag_;
  OutputLayout layout_;  // the last layout read
  ActionPace pace_;
  bool button_down_ = false;
  bool connection_lost_ = false;
  bool moved_before_ = false;
  // Where this backend last put the pointer, in layout pixels.
  std::optional<ScreenPoint> last_sent_;
  HotKeys watched_ = HotKeys::kNone;
  ComboSet wanted_;  // CombosOf(watched_)
  ComboSet bound_;   // the combinations bound in sway now
  // Indexed by Key, then by BoundCombo: the press counts each key last saw.
  std::array<std::array<uint32_t, kBoundComboCount>, kKeyCount> presses_seen_{};
  // Indexed by BoundCombo: the press counts when the hot keys last changed.
  std::array<uint32_t, kBoundComboCount> presses_at_change_{};
};

}  // namespace dotweaver::platform
