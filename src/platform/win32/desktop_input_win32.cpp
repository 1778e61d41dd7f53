#include <memory>
#include <utility>

#include "platform/desktop_input.h"
#include "platform/opened_as.h"
#include "platform/win32/win32_input.h"

namespace dotweaver::platform {

Result<std::unique_ptr<InputBackend>> OpenDesktopInput() {
  return OpenedAs<InputBackend>(Win32Input::Open());
}

}  // namespace dotweaver::platform
