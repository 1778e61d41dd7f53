#include "platform/desktop_screen.h"
#include "platform/linux/desktop_choice.h"
#include "platform/wayland/grim_screen_reader.h"
#include "platform/wayland/virtual_pointer.h"
#include "platform/x11/x11_screen_reader.h"

namespace dotweaver::platform {

std::unique_ptr<ScreenReader> OpenDesktopScreenReader(std::function<ScreenPoint()> primary_origin,
                                                      std::string& error) {
  // The same choice as the input backend's, so that both see one desktop.
  switch (ChooseDesktop(ReadSessionFacts(), [] { return VirtualPointer::Offered(); })) {
    case DesktopKind::kX11:
      return X11ScreenReader::Open(std::move(primary_origin), error);
    case DesktopKind::kSway:
      return GrimScreenReader::Open(std::move(primary_origin), error);
    case DesktopKind::kOtherWayland:
      break;
  }
  error = "cannot read the screen of this Wayland desktop";
  return nullptr;
}

}  // namespace dotweaver::platform
