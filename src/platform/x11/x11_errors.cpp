#include "platform/x11/x11_errors.h"

namespace dotweaver::platform {

namespace {

// How the pass goes on once the user has dealt with the cause.
constexpr const char* kHowToGoOn = " Рисование остановлено; Ctrl+F2 продолжит с этого места.";

}  // namespace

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

Error PointerNotConfirmedError(ScreenPoint point) {
  return {ErrorCause::kPointerNotConfirmed,
          "Указатель не удалось поставить в точку (" + std::to_string(point.x) + ", " +
              std::to_string(point.y) +
              "): возможно, она лежит между мониторами или размер экрана изменился." + kHowToGoOn};
}

Error ButtonNotConfirmedError() {
  return {ErrorCause::kButtonNotConfirmed,
          std::string("Кнопка мыши не приняла нужное положение: возможно, вы держите её нажатой.") +
              kHowToGoOn};
}

}  // namespace dotweaver::platform
