#pragma once

// Writes small PNG, JPEG, GIF and WebP files with the libraries' own
// encoders, so that tests and the fuzz seed corpus make every variant they
// need. A failure inside a library throws std::runtime_error. The Windows
// build makes them without the libraries (support/picture_encoders_wic.cpp),
// and throws for what it cannot make: progressive JPEG and WebP. What both
// builds make alike from those is in support/picture_encoders_common.cpp.

#include <cstdint>
#include <vector>

#include "core/picture/image.h"

namespace dotweaver::testing {

// PNG's colour types, by PNG's own numbers (PNG_COLOR_TYPE_GRAY etc.).
constexpr int kPngGrey = 0;
constexpr int kPngRgb = 2;
constexpr int kPngPalette = 3;
constexpr int kPngGreyAlpha = 4;
constexpr int kPngRgba = 6;

// A PNG of width by height pixels, `channels` samples a pixel (1 grey, 2 grey
// and alpha, 3 RGB, 4 RGBA, or 1 for a palette index), each below
// 2^bit_depth, rows top first.
struct PngPicture {
  int32_t width = 0;
  int32_t height = 0;
  int color_type = kPngGrey;
  int bit_depth = 8;
  bool interlaced = false;
  std::vector<uint16_t> samples;
  std::vector<Rgb> palette;            // PLTE, for palette pictures
  std::vector<uint8_t> palette_alpha;  // tRNS of a palette picture
};
std::vector<uint8_t> EncodePng(const PngPicture& picture);

// The picture as 8-bit RGB, or RGBA when `alpha` is given (one value a
// pixel).
std::vector<uint8_t> EncodePngRgb(const Image& image, const std::vector<uint8_t>& alpha = {});

enum class JpegColours { kRgb, kGrey, kCmyk };
struct JpegOptions {
  int quality = 100;
  JpegColours colours = JpegColours::kRgb;
  bool progressive = false;
};
// kGrey stores each pixel's red; kCmyk stores Adobe's inverted CMYK with no
// black ink, which reads back as the same RGB.
std::vector<uint8_t> EncodeJpeg(const Image& image, const JpegOptions& options = {});

// A GIF with one frame (or two: `second_frame` repeats the first in black)
// of `indices` into `palette`, placed at (left, top) on the logical screen.
struct GifPicture {
  int32_t screen_width = 0;
  int32_t screen_height = 0;
  std::vector<Rgb> palette;  // a power of two entries, 2 to 256
  bool local_palette = false;
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> indices;  // rows top first
  int transparent = -1;
  bool interlaced = false;
  bool second_frame = false;
};
std::vector<uint8_t> EncodeGif(const GifPicture& picture);

// A still WebP of the picture, with `alpha` (one value a pixel) if given.
std::vector<uint8_t> EncodeWebp(const Image& image, bool lossless,
                                const std::vector<uint8_t>& alpha = {});

// Files whose headers claim a width by height picture, with just enough
// after the header for the format's decoder to reach its size check.
std::vector<uint8_t> PngClaiming(uint32_t width, uint32_t height);
std::vector<uint8_t> JpegClaiming(uint16_t width, uint16_t height);
std::vector<uint8_t> GifClaiming(uint16_t width, uint16_t height);
std::vector<uint8_t> WebpClaiming(uint32_t width, uint32_t height);  // each 1..16384

}  // namespace dotweaver::testing
