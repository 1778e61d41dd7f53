#include <memory>
#include <utility>

#include "platform/desktop_input.h"
#include "platform/win32/win32_input.h"

namespace dotweaver::platform {

Result<std::unique_ptr<InputBackend>> OpenDesktopInput() {
  Result<std::unique_ptr<Win32Input>> opened = Win32Input::Open();
  if (!opened) return opened.error();
  return std::unique_ptr<InputBackend>(std::move(opened).value());
}

}  // namespace dotweaver::platform
