#pragma once

// How GoogleTest shows the project's values in failure messages.

#include <ostream>

#include "base/result.h"
#include "core/picture/image.h"

namespace dotweaver {

// The size and the first pixels, not the object's bytes.
inline void PrintTo(const Image& image, std::ostream* os) {
  *os << image.width() << "x" << image.height() << " {";
  for (size_t i = 0; i < image.pixels().size() && i < 24; ++i) {
    const Rgb p = image.pixels()[i];
    *os << " (" << int{p.r} << "," << int{p.g} << "," << int{p.b} << ")";
  }
  *os << (image.pixels().size() > 24 ? " ... }" : " }");
}

inline void PrintTo(const Rgb& p, std::ostream* os) {
  *os << "(" << int{p.r} << "," << int{p.g} << "," << int{p.b} << ")";
}

inline void PrintTo(const Error& error, std::ostream* os) {
  *os << "{cause " << static_cast<int>(error.cause) << ", \"" << error.message << "\"}";
}

}  // namespace dotweaver
