#include <memory>
#include <utility>

#include "platform/desktop_input.h"
#include "platform/x11/x11_input.h"

namespace dotweaver::platform {

Result<std::unique_ptr<InputBackend>> OpenDesktopInput() {
  Result<std::unique_ptr<X11Input>> opened = X11Input::Open();
  if (!opened) return opened.error();
  return std::unique_ptr<InputBackend>(std::move(opened).value());
}

}  // namespace dotweaver::platform
