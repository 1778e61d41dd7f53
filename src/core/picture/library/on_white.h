#pragma once

#include <cstdint>

#include "core/picture/image.h"

namespace dotweaver {

// A pixel of straight (not premultiplied) 8-bit red, green, blue and alpha,
// composited on white and rounded to nearest.
inline Rgb OnWhite(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  const auto channel = [a](uint8_t c) {
    return static_cast<uint8_t>((c * a + 255 * (255 - a) + 127) / 255);
  };
  return Rgb{channel(r), channel(g), channel(b)};
}

// The same for four bytes in that order.
inline Rgb OnWhite(const uint8_t* rgba) { return OnWhite(rgba[0], rgba[1], rgba[2], rgba[3]); }

}  // namespace dotweaver
