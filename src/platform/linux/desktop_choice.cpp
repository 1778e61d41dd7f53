#include "platform/linux/desktop_choice.h"

#include <cstdlib>

namespace dotweaver::platform {

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

SessionFacts ReadSessionFacts() {
  SessionFacts facts;
  facts.session_type = Variable("XDG_SESSION_TYPE");
  facts.current_desktop = Variable("XDG_CURRENT_DESKTOP");
  facts.x_display = !Variable("DISPLAY").empty();
  facts.wayland_display = !Variable("WAYLAND_DISPLAY").empty();
  facts.sway_socket = !Variable("SWAYSOCK").empty();
  return facts;
}

DesktopKind ChooseDesktop(const SessionFacts& facts,
                          const std::function<bool()>& virtual_pointer_offered,
                          const std::function<bool()>& portal_offered) {
  if (facts.session_type == "x11" || !facts.wayland_display) return DesktopKind::kX11;
  if (facts.sway_socket && virtual_pointer_offered()) return DesktopKind::kSway;
  if (portal_offered()) return DesktopKind::kPortal;
  return DesktopKind::kOtherWayland;
}

}  // namespace dotweaver::platform
