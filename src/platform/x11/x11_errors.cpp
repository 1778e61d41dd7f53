#include "platform/x11/x11_errors.h"

namespace dotweaver::platform {

Error NoDisplayError(const std::string& display_name) {
  if (display_name.empty()) {
    return {ErrorCause::kNoDisplay,
            "Не удалось подключиться к экрану X11: переменная DISPLAY не задана."};
  }
  return {ErrorCause::kNoDisplay, "Не удалось подключиться к экрану X11 «" + display_name + "»."};
}

Error NoSyntheticInputError(const std::string& display_name) {
  return {ErrorCause::kNoSyntheticInput,
          "Экран X11 «" + display_name +
              "» не поддерживает расширение XTEST, через которое программа управляет мышью."};
}

}  // namespace dotweaver::platform
