#include <memory>
#include <utility>

#include "platform/desktop_errors.h"
#include "platform/desktop_input.h"
#include "platform/linux/desktop_choice.h"
#include "platform/opened_as.h"
#include "platform/portal/portal_input.h"
#include "platform/portal/portal_session.h"
#include "platform/wayland/virtual_pointer.h"
#include "platform/wayland/wayland_input.h"
#include "platform/x11/x11_input.h"

namespace dotweaver::platform {

Result<std::unique_ptr<InputBackend>> OpenDesktopInput() {
  const SessionFacts facts = ReadSessionFacts();
  switch (ChooseDesktop(
      facts, [] { return VirtualPointer::Offered(); },
      [] { return PortalOffersRemoteDesktop(); })) {
    case DesktopKind::kX11:
      return OpenedAs<InputBackend>(X11Input::Open());
    case DesktopKind::kSway:
      return OpenedAs<InputBackend>(WaylandInput::Open());
    case DesktopKind::kPortal:
      return OpenedAs<InputBackend>(PortalInput::Open());
    case DesktopKind::kOtherWayland:
      break;
  }
  return UnsupportedWaylandDesktopError(facts.current_desktop);
}

}  // namespace dotweaver::platform
