#pragma once

#include <cstddef>
#include <cstdint>

#include "base/result.h"

namespace dotweaver {

// The box a picture is brought inside, in pixels: a picture is never drawn
// larger, and the colour grid has a cell for each of its pixels.
inline constexpr int32_t kPictureBoxWidth = 580;
inline constexpr int32_t kPictureBoxHeight = 290;

// How a picture larger than the box is brought inside it.
enum class PictureFitting {
  kCrop,  // keep its top-left part of the box's size
  kFit,   // scale it down, keeping its proportions, until it fits inside
};

// What one decoded picture may be and cost. The box (width by height pixels)
// is what is kept of it. The other fields bound the pictures of the library
// formats (PNG, JPEG, GIF, WebP), and a BMP being fitted, which has every
// pixel visited: a larger one is refused before any pixel is decoded.
struct PictureLimits {
  int32_t width = kPictureBoxWidth;
  int32_t height = kPictureBoxHeight;
  PictureFitting fitting = PictureFitting::kCrop;
  // At most 2^40, which keeps a fitted box pixel's sums within 64 bits.
  int64_t max_pixels = 100'000'000;
  // Bounds the width of the one row every library decodes at a time.
  int64_t max_side = 65'535;
  // The memory a library may hold for a picture it cannot stream: a
  // progressive JPEG's coefficients, a WebP's data and pixels.
  size_t max_held_bytes = size_t{128} << 20;
};

// kPictureTooLarge, "picture too large: W x H pixels (at most N pixels)",
// where N is a limit on the picture's pixel count.
Error PictureTooLarge(int64_t width, int64_t height, int64_t at_most_pixels);

// kPictureTooLarge, "picture too large: W x H pixels (at most N pixels a
// side)".
Error PictureSideTooLong(int64_t width, int64_t height, int64_t at_most_side);

// Checks a picture's size against max_pixels, then max_side. Negative sizes are the
// decoders' concern and pass.
Result<> CheckPictureSize(int64_t width, int64_t height, const PictureLimits& limits);

}  // namespace dotweaver
