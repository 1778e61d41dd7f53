#include "core/bmp_header.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>

namespace dotweaver {
namespace {

constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
// Headers from 52 bytes on carry the red, green and blue masks themselves.
constexpr uint32_t kHeaderWithMasksSize = 52;
// The largest known header is 124 bytes; anything past this is not a BMP.
constexpr uint32_t kLargestHeaderSize = 4096;

constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr uint32_t kBiBitFields = 3;

uint16_t U16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

uint32_t U32(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
         static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

bool ReadExactly(ByteSource& source, std::span<uint8_t> out) {
  return source.Read(out) == out.size();
}

LoadError StreamReadError() { return LoadError{kStreamReadError}; }
LoadError InvalidBitmap() { return LoadError{kInvalidBitmap}; }

bool DepthSupported(uint16_t bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Which encodings go with which depth; also rules out compressed top-down
// rows, which no bitmap can be made from.
bool EncodingFits(BmpEncoding encoding, uint16_t bits, bool top_down) {
  switch (encoding) {
    case BmpEncoding::kRgb:
      return true;
    case BmpEncoding::kBitFields:
      return bits == 16 || bits == 32;
    case BmpEncoding::kRle8:
      return bits == 8 && !top_down;
    case BmpEncoding::kRle4:
      return bits == 4 && !top_down;
  }
  return false;
}

}  // namespace

ChannelMask ChannelMask::FromMask(uint32_t mask) {
  ChannelMask channel;
  channel.mask = mask;
  if (mask != 0) {
    channel.shift = static_cast<uint32_t>(std::countr_zero(mask));
    channel.max = mask >> channel.shift;
  }
  return channel;
}

std::variant<BmpHeader, LoadError> ParseBmpHeader(
    std::span<const uint8_t, kBmpFileHeaderSize> file_header, ByteSource& source) {
  if (file_header[0] != 'B' || file_header[1] != 'M') return InvalidBitmap();
  const uint32_t declared_offset = U32(file_header, 10);

  std::array<uint8_t, 4> size_bytes{};
  if (!ReadExactly(source, size_bytes)) return StreamReadError();
  const uint32_t header_size = U32(size_bytes, 0);
  if (header_size != kCoreHeaderSize &&
      (header_size < kInfoHeaderSize || header_size > kLargestHeaderSize)) {
    return InvalidBitmap();
  }

  // The whole header is read, even the parts past the fields used, so that a
  // file ending inside it is a read error. At most kLargestHeaderSize bytes.
  std::vector<uint8_t> header(header_size);
  std::copy(size_bytes.begin(), size_bytes.end(), header.begin());
  if (!ReadExactly(source, std::span(header).subspan(4))) return StreamReadError();

  BmpHeader result;
  const bool core = header_size == kCoreHeaderSize;
  int64_t height = 0;
  uint16_t planes = 0;
  uint32_t compression = kBiRgb;
  uint32_t colors_used = 0;
  if (core) {
    result.width = U16(header, 4);
    height = U16(header, 6);
    planes = U16(header, 8);
    result.bits_per_pixel = U16(header, 10);
  } else {
    result.width = static_cast<int32_t>(U32(header, 4));
    height = static_cast<int32_t>(U32(header, 8));
    planes = U16(header, 12);
    result.bits_per_pixel = U16(header, 14);
    compression = U32(header, 16);
    colors_used = U32(header, 32);
  }
  if (planes != 1) return InvalidBitmap();

  // int32 minimum has no positive counterpart: reject it with the rest.
  if (result.width <= 0 || height == 0 || height == std::numeric_limits<int32_t>::min()) {
    return InvalidBitmap();
  }
  result.top_down = height < 0;
  result.height = static_cast<int32_t>(result.top_down ? -height : height);

  switch (compression) {
    case kBiRgb:
      result.encoding = BmpEncoding::kRgb;
      break;
    case kBiRle8:
      result.encoding = BmpEncoding::kRle8;
      break;
    case kBiRle4:
      result.encoding = BmpEncoding::kRle4;
      break;
    case kBiBitFields:
      result.encoding = BmpEncoding::kBitFields;
      break;
    default:
      return InvalidBitmap();
  }
  if (!DepthSupported(result.bits_per_pixel) ||
      !EncodingFits(result.encoding, result.bits_per_pixel, result.top_down)) {
    return InvalidBitmap();
  }

  uint64_t headers_end = kBmpFileHeaderSize + header_size;
  if (result.encoding == BmpEncoding::kBitFields) {
    std::array<uint8_t, 12> masks{};
    if (header_size >= kHeaderWithMasksSize) {
      std::copy_n(header.begin() + kInfoHeaderSize, masks.size(), masks.begin());
    } else {
      if (!ReadExactly(source, masks)) return StreamReadError();
      headers_end += masks.size();
    }
    result.red = ChannelMask::FromMask(U32(masks, 0));
    result.green = ChannelMask::FromMask(U32(masks, 4));
    result.blue = ChannelMask::FromMask(U32(masks, 8));
  } else if (result.bits_per_pixel == 16) {
    result.red = ChannelMask::FromMask(0x7C00);
    result.green = ChannelMask::FromMask(0x03E0);
    result.blue = ChannelMask::FromMask(0x001F);
  } else if (result.bits_per_pixel == 32) {
    // The top byte is unused (or alpha, which a picture here does not have).
    result.red = ChannelMask::FromMask(0x00FF0000);
    result.green = ChannelMask::FromMask(0x0000FF00);
    result.blue = ChannelMask::FromMask(0x000000FF);
  }

  if (result.bits_per_pixel <= 8) {
    // Core headers always carry the full table; info headers may say they
    // carry fewer entries. More than the depth addresses are never needed.
    const uint32_t addressable = uint32_t{1} << result.bits_per_pixel;
    const uint32_t entries =
        core || colors_used == 0 ? addressable : std::min(colors_used, addressable);
    const size_t entry_size = core ? 3 : 4;
    std::vector<uint8_t> table(entries * entry_size);
    if (!ReadExactly(source, table)) return StreamReadError();
    headers_end += table.size();
    result.colors.resize(entries);
    for (size_t i = 0; i < entries; ++i) {
      const uint8_t* entry = &table[i * entry_size];
      result.colors[i] = Rgb{entry[2], entry[1], entry[0]};
    }
  }

  // An offset that points back into the headers (0 from careless writers)
  // cannot be right; the pixels then follow the headers directly.
  result.pixel_offset = std::max<uint64_t>(declared_offset, headers_end);
  return result;
}

}  // namespace dotweaver
