#pragma once

#include <string>

#include "base/result.h"

namespace dotweaver::platform {

// What the user reads when the desktop portal does not let Dotweaver drive
// the pointer.

inline Error PortalUnavailableError(const std::string& detail) {
  return {ErrorCause::kNoSyntheticInput,
          "Не удалось получить от рабочего стола доступ к указателю мыши и экрану через портал "
          "(xdg-desktop-portal): " +
              detail + "."};
}

inline Error ConsentRefusedError() {
  return {ErrorCause::kNoSyntheticInput,
          "Рабочий стол не дал Dotweaver управлять указателем мыши и видеть экран: в его окне "
          "запроса доступа выбрано «Отменить». Запустите Dotweaver снова и разрешите доступ."};
}

// The session ended during the program's life (the user stopped sharing);
// `cause` says how the pass fails.
inline Error SessionClosedError(ErrorCause cause) {
  return {cause,
          "Рабочий стол закрыл доступ Dotweaver к указателю мыши и экрану (например, доступ "
          "прекращён в его меню). Рисование остановлено; при продолжении рабочий стол снова "
          "спросит разрешение."};
}

}  // namespace dotweaver::platform
