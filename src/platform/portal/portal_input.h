#pragma once

#include <memory>
#include <optional>

#include "platform/input_backend.h"
#include "platform/portal/hand_watch.h"
#include "platform/portal/portal_desktop.h"
#include "platform/shared/action_pace.h"

namespace dotweaver::platform {

// Input through the desktop portal's remote desktop (GNOME, KDE Plasma and
// other Wayland desktops), for programs whose windows live on XWayland. The
// general contract is InputBackend's; what this backend adds:
//
// - The primary screen is the monitor the user shared in the portal's
//   consent dialog; its position in the compositor's layout is the origin
//   (XWayland's root window shares the layout's pixels). A point beyond it
//   is clamped into it before it is sent.
// - The pointer moves by absolute motion on that monitor's stream and the
//   left button by button events; each counts as confirmed once the portal
//   has replied to its call (the portal hands it on in order to the
//   compositor). A failed or unanswered call fails the action, and so does
//   a session the desktop has closed ("stop sharing"): the pass stops. The
//   next pass asks the user for a new session.
// - As on sway, the backend knows only where it put the pointer itself:
//   ConfinePointer to a single pixel always sends the pointer there; to a
//   larger rectangle only when the point last sent lies outside.
// - Keys: the portal tells no program of keys (RemoteDesktop has no key
//   reading), so Esc, F2 and Ctrl never show held. Instead, while a pass
//   runs, the user's hand on the mouse pauses it: when the stream's cursor
//   shows a position this backend did not send (beyond a few pixels), F2
//   shows held once, as a press of F2 would.
// - Pause: as the other backends' (platform/shared/action_pace.h).
class PortalInput final : public InputBackend {
 public:
  // Asks the user once (the portal's consent dialog). Fails with
  // kNoSyntheticInput and a message for the user.
  static Result<std::unique_ptr<PortalInput>> Open(const PortalWaits& waits = {});

  ~PortalInput() override;
  PortalInput(const PortalInput&) = delete;
  PortalInput& operator=(const PortalInput&) = delete;

  Result<> ConfinePointer(const ScreenRect& rect) override;
  Result<> LeftButtonDown() override;
  Result<> LeftButtonUp() override;
  ScreenSize PrimaryScreenSize() override;
  ScreenPoint PrimaryScreenOrigin() override;
  void Pause(int32_t milliseconds) override;
  bool IsKeyHeld(Key key) override;
  void WatchHotKeys(HotKeys keys) override;

  PortalDesktop& desktop() { return *desktop_; }

 private:
  explicit PortalInput(std::shared_ptr<PortalDesktop> desktop);

  // Brings a closed session back before a pass; false when it stays closed.
  bool EnsureLive();
  Result<> Move(ScreenPoint point);

  std::shared_ptr<PortalDesktop> desktop_;
  ActionPace pace_;
  HandWatch hand_;
  HotKeys watched_ = HotKeys::kNone;
  bool button_down_ = false;
  bool moved_before_ = false;
  bool reopen_tried_ = false;             // in this pass, so that one pass asks once
  std::optional<ScreenPoint> last_sent_;  // screen coordinates
};

}  // namespace dotweaver::platform
