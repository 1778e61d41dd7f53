#include "platform/desktop_screen.h"
#include "platform/x11/x11_screen_reader.h"

namespace dotweaver::platform {

std::unique_ptr<ScreenReader> OpenDesktopScreenReader(std::function<ScreenPoint()> primary_origin,
                                                      std::string& error) {
  return X11ScreenReader::Open(std::move(primary_origin), error);
}

}  // namespace dotweaver::platform
