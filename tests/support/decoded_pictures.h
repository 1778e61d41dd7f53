#pragma once

// Pictures and checks shared by the decoder tests of every build: what they
// decode, what they expect back, and the damage done to files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "core/picture/image.h"
#include "core/picture/picture_decoder.h"
#include "support/picture_encoders.h"

namespace dotweaver::testing {

inline PictureLimits Fitting() {
  PictureLimits limits;
  limits.fitting = PictureFitting::kFit;
  return limits;
}

// The decoded picture; an error fails the test and gives an empty picture.
inline Image Decoded(const std::vector<uint8_t>& bytes, const PictureLimits& limits = {}) {
  Result<Image> result = DecodePicture(bytes, limits);
  if (!result) {
    ADD_FAILURE() << "unexpected error: " << result.error().message;
    return Image();
  }
  return std::move(result).value();
}

inline std::optional<Error> ErrorOf(const std::vector<uint8_t>& bytes,
                                    const PictureLimits& limits = {}) {
  const Result<Image> result = DecodePicture(bytes, limits);
  if (result) return std::nullopt;
  return result.error();
}

// The largest difference of any channel of any pixel; sizes must agree.
inline int MaxDifference(const Image& a, const Image& b) {
  if (a.width() != b.width() || a.height() != b.height()) return 1000;
  int most = 0;
  for (size_t i = 0; i < a.pixels().size(); ++i) {
    const Rgb p = a.pixels()[i];
    const Rgb q = b.pixels()[i];
    most = std::max({most, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
  }
  return most;
}

// 11 by 9: every Adam7 pass has pixels, and rows of odd bit lengths pad.
constexpr int32_t kSmallWidth = 11;
constexpr int32_t kSmallHeight = 9;

// A sample of every value over the small picture, and alphas of every kind.
inline uint8_t Value(int32_t x, int32_t y) { return static_cast<uint8_t>((x * 37 + y * 71) % 256); }
inline uint8_t Alpha(int32_t x, int32_t y) {
  constexpr uint8_t kAlphas[] = {0, 255, 128, 77};
  return kAlphas[(x + 2 * y) % 4];
}

// A smooth picture, where a shifted, flipped or swapped channel still shows
// through lossy compression.
inline Image Smooth(int32_t width, int32_t height) {
  Image image(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      image.set_pixel(x, y,
                      Rgb{static_cast<uint8_t>(x * 255 / (width - 1)),
                          static_cast<uint8_t>(y * 255 / (height - 1)),
                          static_cast<uint8_t>(128 + (x - y) * 2)});
    }
  }
  return image;
}

// A PNG of noise, which no compression shrinks.
inline std::vector<uint8_t> Noisy(int32_t width, int32_t height) {
  Image image(width, height);
  uint32_t state = 12345;
  for (Rgb& p : image.pixels()) {
    state = state * 1103515245 + 12345;
    p = Rgb{static_cast<uint8_t>(state >> 8), static_cast<uint8_t>(state >> 16),
            static_cast<uint8_t>(state >> 24)};
  }
  return EncodePngRgb(image);
}

// The first `kept` part of the bytes.
inline std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, double kept) {
  bytes.resize(static_cast<size_t>(static_cast<double>(bytes.size()) * kept));
  return bytes;
}

// ---------------------------------------------------------------------------
// A picture larger than the box: 1160 by 580 of 2 by 2 blocks, so that its
// top-left 580 by 290 is what cropping keeps and each block's colour is what
// fitting gives.

inline Rgb BlockColour(int32_t bx, int32_t by) {
  return Rgb{static_cast<uint8_t>(bx * 255 / 579), static_cast<uint8_t>(by * 255 / 289),
             static_cast<uint8_t>(255 - (bx + by) * 255 / 868)};
}

// GIF holds 256 colours: a table of ramps, block (bx, by) taking entry
// (bx / 4 + by / 4) % 256.
inline std::vector<Rgb> GifTable() {
  std::vector<Rgb> table;
  for (int i = 0; i < 256; ++i) {
    table.push_back(Rgb{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                        static_cast<uint8_t>(i * 7 % 256)});
  }
  return table;
}
inline uint8_t GifBlockIndex(int32_t bx, int32_t by) {
  return static_cast<uint8_t>((bx / 4 + by / 4) % 256);
}

inline Image LargePicture() {
  Image image(1160, 580);
  for (int32_t y = 0; y < 580; ++y)
    for (int32_t x = 0; x < 1160; ++x) image.set_pixel(x, y, BlockColour(x / 2, y / 2));
  return image;
}

// What decoding the large picture gives: cropped, or fitted when `fitted`;
// of the GIF table's colours when `gif_colours`.
inline Image LargeSeen(bool fitted, bool gif_colours) {
  const std::vector<Rgb> table = GifTable();
  const int32_t step = fitted ? 1 : 2;
  Image image(580, 290);
  for (int32_t y = 0; y < 290; ++y) {
    for (int32_t x = 0; x < 580; ++x) {
      const int32_t bx = x / step;
      const int32_t by = y / step;
      image.set_pixel(x, y, gif_colours ? table[GifBlockIndex(bx, by)] : BlockColour(bx, by));
    }
  }
  return image;
}

}  // namespace dotweaver::testing
