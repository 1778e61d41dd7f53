#include <memory>
#include <utility>

#include "platform/desktop_screen.h"
#include "platform/linux/desktop_choice.h"
#include "platform/opened_as.h"
#include "platform/portal/portal_screen_reader.h"
#include "platform/portal/portal_session.h"
#include "platform/wayland/grim_screen_reader.h"
#include "platform/wayland/virtual_pointer.h"
#include "platform/x11/x11_screen_reader.h"

namespace dotweaver::platform {

Result<std::unique_ptr<ScreenReader>> OpenDesktopScreenReader(
    std::function<ScreenPoint()> primary_origin) {
  // The same choice as the input backend's, so that both see one desktop.
  switch (ChooseDesktop(
      ReadSessionFacts(), [] { return VirtualPointer::Offered(); },
      [] { return PortalOffersRemoteDesktop(); })) {
    case DesktopKind::kX11:
      return OpenedAs<ScreenReader>(X11ScreenReader::Open(std::move(primary_origin)));
    case DesktopKind::kSway:
      return OpenedAs<ScreenReader>(GrimScreenReader::Open(std::move(primary_origin)));
    case DesktopKind::kPortal:
      return OpenedAs<ScreenReader>(PortalScreenReader::Open(std::move(primary_origin)));
    case DesktopKind::kOtherWayland:
      break;
  }
  return Error{ErrorCause::kScreenNotRead, "cannot read the screen of this Wayland desktop"};
}

}  // namespace dotweaver::platform
