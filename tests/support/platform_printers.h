#pragma once

#include <ostream>

#include "platform/input_backend.h"

// How GoogleTest shows the platform's geometry in a failure.
namespace dotweaver::platform {

inline void PrintTo(const ScreenPoint& p, std::ostream* os) {
  *os << "(" << p.x << ", " << p.y << ")";
}

inline void PrintTo(const ScreenRect& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

}  // namespace dotweaver::platform
