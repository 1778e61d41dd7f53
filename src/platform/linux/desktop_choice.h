#pragma once

#include <functional>
#include <string>

namespace dotweaver::platform {

// The desktops a Linux build can be started on.
enum class DesktopKind {
  kX11,           // an X11 session: the X11 backend
  kSway,          // sway: the Wayland backend
  kPortal,        // another Wayland desktop whose portal offers remote desktop
  kOtherWayland,  // a Wayland desktop that lets no program drive the pointer
};

// What the session's environment says about the desktop.
struct SessionFacts {
  std::string session_type;      // XDG_SESSION_TYPE, empty when unset
  std::string current_desktop;   // XDG_CURRENT_DESKTOP, empty when unset
  bool x_display = false;        // DISPLAY is set
  bool wayland_display = false;  // WAYLAND_DISPLAY is set
  bool sway_socket = false;      // SWAYSOCK is set
};

SessionFacts ReadSessionFacts();

// Which desktop the program runs on: X11 when the session says so or has no
// Wayland display; sway when SWAYSOCK is set and the compositor offers the
// wlroots virtual pointer (`virtual_pointer_offered` is asked only then);
// else the desktop portal when it offers remote desktop (`portal_offered`
// is asked only then: GNOME, KDE Plasma); any other Wayland desktop
// otherwise. On GNOME or KDE under Wayland the X11 backend would reach only
// XWayland's windows and click nowhere, so a desktop without the portal is
// named as one Dotweaver cannot drive.
DesktopKind ChooseDesktop(const SessionFacts& facts,
                          const std::function<bool()>& virtual_pointer_offered,
                          const std::function<bool()>& portal_offered);

}  // namespace dotweaver::platform
