#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "support/result_assertions.h"

namespace dotweaver::platform {

inline std::string At(long x, long y) { return std::to_string(x) + "," + std::to_string(y); }

// Where the system has the cursor, as "X,Y".
inline std::string CursorAt() {
  POINT point{};
  GetCursorPos(&point);
  return At(point.x, point.y);
}

// Puts the cursor somewhere with the system's own call, not the backend's.
inline void ParkCursor(int x, int y) { SetCursorPos(x, y); }

// The physical button's state as the system has it.
inline bool ButtonDown(int button) {
  return (static_cast<uint16_t>(GetAsyncKeyState(button)) & 0x8000) != 0;
}

}  // namespace dotweaver::platform
