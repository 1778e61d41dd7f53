#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/result.h"
#include "core/picture/byte_source.h"
#include "core/picture/image.h"

namespace dotweaver {

inline constexpr char kStreamReadError[] = "Stream read error";
inline constexpr char kInvalidBitmap[] = "Bitmap image is not valid";

inline constexpr size_t kBmpFileHeaderSize = 14;

// The file ends inside its headers, colour table or masks.
inline Error StreamReadError() { return Error{ErrorCause::kStreamRead, kStreamReadError}; }

enum class BmpEncoding { kRgb, kBitFields, kRle8, kRle4 };

// One colour channel of a 16- or 32-bit pixel: the bits under `mask`,
// scaled from 0..max to 0..255 as value * 255 / max (rounding down), so
// channels narrower or wider than 8 bits both come out as 8-bit values.
struct ChannelMask {
  uint32_t mask = 0;
  uint32_t shift = 0;  // position of the mask's lowest set bit
  uint32_t max = 0;    // mask >> shift; 0 for an empty mask, which reads as 0

  static ChannelMask FromMask(uint32_t mask);
  uint8_t Extract(uint32_t pixel) const {
    if (max == 0) return 0;
    const uint64_t value = (pixel & mask) >> shift;
    return static_cast<uint8_t>(value * 255 / max);
  }
};

// Everything the pixel decoders need, checked: width >= 1, 1 <= height <
// 2^31, a supported depth/encoding pair.
struct BmpHeader {
  int32_t width = 0;
  int32_t height = 0;  // rows, always positive
  bool top_down = false;
  uint16_t bits_per_pixel = 0;
  BmpEncoding encoding = BmpEncoding::kRgb;
  // May hold fewer entries than the depth addresses; an index past its end
  // reads as black.
  std::vector<Rgb> colors;
  ChannelMask red, green, blue;
  uint64_t pixel_offset = 0;  // from the start of the file

  Rgb Color(uint32_t index) const { return index < colors.size() ? colors[index] : Rgb{}; }
};

// Parses what follows the 14-byte file header (already read into
// `file_header`, the source positioned right after it): the core or info
// header, bit-field masks and colour table. Leaves the source anywhere.
// Every field is checked before anything past the information header is
// read, so a damaged header is reported as "Bitmap image is not valid" even
// in a file cut short after it. Whatever the header claims, reads and holds
// at most a 4 KB header, 12 bytes of masks and a 1 KB colour table.
Result<BmpHeader> ParseBmpHeader(std::span<const uint8_t, kBmpFileHeaderSize> file_header,
                                 ByteSource& source);

}  // namespace dotweaver
