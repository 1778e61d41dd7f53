#include "platform/x11/x11_errors.h"

namespace dotweaver::platform {

Error NoDisplayError(const std::string& display_name) {
  if (display_name.empty()) {
    return {ErrorCause::kNoDisplay, "cannot open the X display: DISPLAY is not set"};
  }
  return {ErrorCause::kNoDisplay, "cannot open X display \"" + display_name + "\""};
}

Error NoSyntheticInputError(const std::string& display_name) {
  return {ErrorCause::kNoSyntheticInput,
          "X display \"" + display_name + "\" has no XTEST extension for synthetic input"};
}

}  // namespace dotweaver::platform
