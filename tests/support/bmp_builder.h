#pragma once

// Builds BMP file bytes field by field, so tests and the fuzz seed corpus
// can make every variant and every kind of damage. A plain 24-bit file of a
// picture comes from the program's own writer, EncodeBmp24.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "core/picture/image.h"

namespace dotweaver::bmp_test {

inline constexpr uint32_t kBiRgb = 0;
inline constexpr uint32_t kBiRle8 = 1;
inline constexpr uint32_t kBiRle4 = 2;
inline constexpr uint32_t kBiBitFields = 3;

struct BmpLayout {
  uint32_t header_size = 40;  // 12 (core), 40, 52, 56, 108, 124, or anything to test rejection
  int32_t width = 1;          // core headers keep the low 16 bits
  int32_t height = 1;         // negative: rows stored top-down
  uint16_t planes = 1;
  uint16_t bits_per_pixel = 24;
  uint32_t compression = kBiRgb;
  uint32_t colors_used = 0;
  // Written as the colour table: 3-byte entries after a core header, 4-byte
  // entries otherwise.
  std::vector<Rgb> colors;
  // Red, green, blue: inside headers of 52 bytes or more, else right after
  // the header.
  std::optional<std::array<uint32_t, 3>> masks;
  // bfOffBits; by default where the pixel data is put, right after the table.
  std::optional<uint32_t> pixel_offset;

  // Chained setters, so that a test names only the fields it changes.
  BmpLayout& HeaderSize(uint32_t v) {
    header_size = v;
    return *this;
  }
  BmpLayout& Size(int32_t w, int32_t h) {
    width = w;
    height = h;
    return *this;
  }
  BmpLayout& Planes(uint16_t v) {
    planes = v;
    return *this;
  }
  BmpLayout& Bits(uint16_t v) {
    bits_per_pixel = v;
    return *this;
  }
  BmpLayout& Compression(uint32_t v) {
    compression = v;
    return *this;
  }
  BmpLayout& ColorsUsed(uint32_t v) {
    colors_used = v;
    return *this;
  }
  BmpLayout& Colors(std::vector<Rgb> v) {
    colors = std::move(v);
    return *this;
  }
  BmpLayout& Masks(std::array<uint32_t, 3> v) {
    masks = v;
    return *this;
  }
  BmpLayout& PixelOffset(uint32_t v) {
    pixel_offset = v;
    return *this;
  }
};

inline void PutU16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  out[at] = static_cast<uint8_t>(v);
  out[at + 1] = static_cast<uint8_t>(v >> 8);
}

inline void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  PutU16(out, at, v & 0xFFFF);
  PutU16(out, at + 2, v >> 16);
}

// The file: headers, masks, table, then `pixels` verbatim.
inline std::vector<uint8_t> BuildBmp(const BmpLayout& layout,
                                     std::span<const uint8_t> pixels = {}) {
  const bool core = layout.header_size == 12;
  const size_t header_bytes = layout.header_size < 16 ? 16 : layout.header_size;
  std::vector<uint8_t> out(14 + header_bytes, 0);
  out[0] = 'B';
  out[1] = 'M';
  PutU32(out, 14, layout.header_size);
  if (core) {
    PutU16(out, 18, static_cast<uint32_t>(layout.width));
    PutU16(out, 20, static_cast<uint32_t>(layout.height));
    PutU16(out, 22, layout.planes);
    PutU16(out, 24, layout.bits_per_pixel);
  } else if (header_bytes >= 40) {
    PutU32(out, 18, static_cast<uint32_t>(layout.width));
    PutU32(out, 22, static_cast<uint32_t>(layout.height));
    PutU16(out, 26, layout.planes);
    PutU16(out, 28, layout.bits_per_pixel);
    PutU32(out, 30, layout.compression);
    PutU32(out, 34, static_cast<uint32_t>(pixels.size()));
    PutU32(out, 46, layout.colors_used);
  }
  out.resize(14 + layout.header_size);  // a header shorter than 16 keeps only its size field
  if (layout.masks) {
    if (layout.header_size < 52) out.resize(out.size() + 12);
    const size_t at = layout.header_size >= 52 ? 14 + 40 : 14 + layout.header_size;
    for (size_t i = 0; i < 3; ++i) PutU32(out, at + 4 * i, (*layout.masks)[i]);
  }
  for (const Rgb& c : layout.colors) {
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
    if (!core) out.push_back(0);
  }
  PutU32(out, 10, layout.pixel_offset.value_or(static_cast<uint32_t>(out.size())));
  out.insert(out.end(), pixels.begin(), pixels.end());
  PutU32(out, 2, static_cast<uint32_t>(out.size()));
  return out;
}

// Uncompressed rows of `width` by |height| pixels in file order (bottom row
// first unless `height` is negative), each padded to 4 bytes. `value` gives
// a pixel's stored value: a table index, a 16- or 32-bit word, or for 24
// bits 0xRRGGBB.
inline std::vector<uint8_t> PackRows(int32_t width, int32_t height, int bits_per_pixel,
                                     const std::function<uint32_t(int32_t x, int32_t y)>& value) {
  const int32_t rows = height < 0 ? -height : height;
  const size_t stride = (static_cast<size_t>(width) * bits_per_pixel + 31) / 32 * 4;
  std::vector<uint8_t> out(stride * static_cast<size_t>(rows), 0);
  for (int32_t i = 0; i < rows; ++i) {
    const int32_t y = height < 0 ? i : rows - 1 - i;
    uint8_t* row = &out[stride * static_cast<size_t>(i)];
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t v = value(x, y);
      const size_t at = static_cast<size_t>(x);
      switch (bits_per_pixel) {
        case 1:
          row[at / 8] |= static_cast<uint8_t>((v & 1) << (7 - at % 8));
          break;
        case 4:
          row[at / 2] |= static_cast<uint8_t>(at % 2 == 0 ? (v & 15) << 4 : v & 15);
          break;
        case 8:
          row[at] = static_cast<uint8_t>(v);
          break;
        default:
          for (int b = 0; b < bits_per_pixel / 8; ++b)
            row[at * bits_per_pixel / 8 + b] = static_cast<uint8_t>(v >> (8 * b));
      }
    }
  }
  return out;
}

inline uint32_t Rgb24(Rgb c) { return static_cast<uint32_t>(c.r) << 16 | c.g << 8 | c.b; }

}  // namespace dotweaver::bmp_test
