#include <memory>
#include <utility>

#include "platform/desktop_screen.h"
#include "platform/opened_as.h"
#include "platform/win32/win32_screen_reader.h"

namespace dotweaver::platform {

Result<std::unique_ptr<ScreenReader>> OpenDesktopScreenReader(
    std::function<ScreenPoint()> primary_origin) {
  return OpenedAs<ScreenReader>(Win32ScreenReader::Open(std::move(primary_origin)));
}

}  // namespace dotweaver::platform
