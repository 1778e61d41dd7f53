#pragma once

#include <string>

#include "base/result.h"
#include "platform/input_backend.h"

namespace dotweaver::platform {

// The failures every desktop backend reports alike, with the text the user
// reads: the same words whatever the window system.

// How a pass goes on once the user has dealt with the cause.
inline constexpr const char* kHowToGoOn =
    " Рисование остановлено; Ctrl+F2 продолжит с этого места.";

// `point`: where the pointer was sent, in screen coordinates.
inline Error PointerNotConfirmedError(ScreenPoint point) {
  return {ErrorCause::kPointerNotConfirmed,
          "Указатель не удалось поставить в точку (" + std::to_string(point.x) + ", " +
              std::to_string(point.y) +
              "): возможно, она лежит между мониторами или размер экрана изменился." + kHowToGoOn};
}

inline Error ButtonNotConfirmedError() {
  return {ErrorCause::kButtonNotConfirmed,
          std::string("Кнопка мыши не приняла нужное положение: возможно, вы держите её нажатой.") +
              kHowToGoOn};
}

// A Wayland desktop other than sway (GNOME, KDE, ...): it lets no program
// move the pointer or press its buttons. `desktop`: XDG_CURRENT_DESKTOP,
// empty when unknown.
inline Error UnsupportedWaylandDesktopError(const std::string& desktop) {
  return {ErrorCause::kNoSyntheticInput,
          "Dotweaver не может управлять указателем мыши на рабочем столе Wayland" +
              (desktop.empty() ? std::string() : " (" + desktop + ")") +
              ": он не даёт программам двигать указатель и нажимать кнопки. Войдите в сеанс X11 "
              "(на экране входа, например, «GNOME на Xorg» или «Plasma (X11)») или в sway."};
}

inline Error ScreenNotReadError() {
  return {ErrorCause::kScreenNotRead, "Не удалось прочитать изображение экрана."};
}

}  // namespace dotweaver::platform
