#include "core/picture/bmp/bmp_header.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <optional>

namespace dotweaver {
namespace {

// Information header sizes. Headers from 52 bytes on (V2; V3 at 56, V4 at
// 108, V5 at 124) carry the red, green and blue masks themselves.
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kMaskHeaderSize = 52;
// The largest known header is 124 bytes; anything past this is not a BMP.
constexpr uint32_t kLargestHeaderSize = 4096;
constexpr size_t kMasksSize = 12;

constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr uint32_t kBiBitFields = 3;

using Masks = std::array<uint32_t, 3>;  // red, green, blue

// Little-endian fields of fixed-size blocks; a field past the block's end
// does not compile.
template <size_t At, size_t N>
uint16_t U16(std::span<const uint8_t, N> b) {
  static_assert(At + 2 <= N);
  return static_cast<uint16_t>(b[At] | b[At + 1] << 8);
}

template <size_t At, size_t N>
uint32_t U32(std::span<const uint8_t, N> b) {
  static_assert(At + 4 <= N);
  return static_cast<uint32_t>(b[At]) | static_cast<uint32_t>(b[At + 1]) << 8 |
         static_cast<uint32_t>(b[At + 2]) << 16 | static_cast<uint32_t>(b[At + 3]) << 24;
}

Masks MasksIn(std::span<const uint8_t, kMasksSize> b) { return {U32<0>(b), U32<4>(b), U32<8>(b)}; }

bool ReadExactly(ByteSource& source, std::span<uint8_t> out) {
  return source.Read(out) == out.size();
}

Error InvalidBitmap(ErrorCause cause) { return Error{cause, kInvalidBitmap}; }

// An information header's fields as the file states them, before any check.
struct StoredHeader {
  uint32_t size = 0;
  int64_t width = 0;
  int64_t height = 0;  // negative: rows stored top-down
  uint16_t planes = 0;
  uint16_t bits_per_pixel = 0;
  uint32_t compression = kBiRgb;
  uint32_t colors_used = 0;     // 0: as many as the depth addresses
  size_t color_entry_size = 4;  // bytes per colour table entry
  std::optional<Masks> masks;   // carried inside the header
};

// --- The header versions -------------------------------------------------

// BITMAPCOREHEADER (OS/2 1.x): 16-bit unsigned sizes, no compression, and a
// full colour table of 3-byte entries.
StoredHeader ReadCoreHeader(std::span<const uint8_t, kCoreHeaderSize> b) {
  StoredHeader h;
  h.size = kCoreHeaderSize;
  h.width = U16<4>(b);
  h.height = U16<6>(b);
  h.planes = U16<8>(b);
  h.bits_per_pixel = U16<10>(b);
  h.color_entry_size = 3;
  return h;
}

// BITMAPINFOHEADER: signed 32-bit sizes, compression and the table length.
// Also read for the unknown sizes between 40 and 52 bytes.
StoredHeader ReadInfoHeader(std::span<const uint8_t, kInfoHeaderSize> b) {
  StoredHeader h;
  h.size = U32<0>(b);
  h.width = static_cast<int32_t>(U32<4>(b));
  h.height = static_cast<int32_t>(U32<8>(b));
  h.planes = U16<12>(b);
  h.bits_per_pixel = U16<14>(b);
  h.compression = U32<16>(b);
  h.colors_used = U32<32>(b);
  return h;
}

// BITMAPV2INFOHEADER and its successors: the info header followed by the
// masks. What V3 (alpha mask), V4 (colour space, gamma) and V5 (intent, ICC
// profile) add changes nothing this decoder shows.
StoredHeader ReadMaskHeader(std::span<const uint8_t, kMaskHeaderSize> b) {
  StoredHeader h = ReadInfoHeader(b.first<kInfoHeaderSize>());
  h.masks = MasksIn(b.subspan<kInfoHeaderSize, kMasksSize>());
  return h;
}

// Reads the information header whole, even the parts past the fields used,
// so that a file ending inside it is a read error.
Result<StoredHeader> ReadStoredHeader(ByteSource& source) {
  std::array<uint8_t, 4> size_bytes{};
  if (!ReadExactly(source, size_bytes)) return StreamReadError();
  const uint32_t size = U32<0>(std::span<const uint8_t, 4>(size_bytes));
  if (size != kCoreHeaderSize && (size < kInfoHeaderSize || size > kLargestHeaderSize)) {
    return InvalidBitmap(ErrorCause::kHeaderSize);
  }
  std::vector<uint8_t> bytes(size);  // at most kLargestHeaderSize
  std::copy(size_bytes.begin(), size_bytes.end(), bytes.begin());
  if (!ReadExactly(source, std::span(bytes).subspan(size_bytes.size()))) return StreamReadError();

  const std::span<const uint8_t> header(bytes);
  if (size == kCoreHeaderSize) return ReadCoreHeader(header.first<kCoreHeaderSize>());
  if (size >= kMaskHeaderSize) return ReadMaskHeader(header.first<kMaskHeaderSize>());
  return ReadInfoHeader(header.first<kInfoHeaderSize>());
}

// --- The stages after the header ----------------------------------------

// What the stages build: the checked header, and where the headers with
// their masks and colour table end in the file.
struct HeaderBuild {
  BmpHeader header;
  uint64_t headers_end = 0;
};

// Each stage checks or reads one part; the first failure ends the chain.
using Stage = Result<> (*)(const StoredHeader&, ByteSource&, HeaderBuild&);

Result<> CheckPlanes(const StoredHeader& stored, ByteSource&, HeaderBuild&) {
  if (stored.planes != 1) return InvalidBitmap(ErrorCause::kPlaneCount);
  return Ok();
}

Result<> TakeDimensions(const StoredHeader& stored, ByteSource&, HeaderBuild& build) {
  // Widths are at most 2^31 - 1 in every version. int32 minimum has no
  // positive counterpart as a height: rejected with the rest.
  if (stored.width <= 0 || stored.height == 0 ||
      stored.height == std::numeric_limits<int32_t>::min()) {
    return InvalidBitmap(ErrorCause::kDimensions);
  }
  build.header.width = static_cast<int32_t>(stored.width);
  build.header.top_down = stored.height < 0;
  build.header.height = static_cast<int32_t>(stored.height < 0 ? -stored.height : stored.height);
  return Ok();
}

// The compression, and whether the depth goes with it. Compressed rows
// stored top-down cannot be made into a bitmap.
Result<> TakeEncoding(const StoredHeader& stored, ByteSource&, HeaderBuild& build) {
  BmpHeader& header = build.header;
  switch (stored.compression) {
    case kBiRgb:
      header.encoding = BmpEncoding::kRgb;
      break;
    case kBiRle8:
      header.encoding = BmpEncoding::kRle8;
      break;
    case kBiRle4:
      header.encoding = BmpEncoding::kRle4;
      break;
    case kBiBitFields:
      header.encoding = BmpEncoding::kBitFields;
      break;
    default:
      return InvalidBitmap(ErrorCause::kCompression);
  }
  const uint16_t bits = stored.bits_per_pixel;
  const bool depth_fits = [&] {
    switch (header.encoding) {
      case BmpEncoding::kRgb:
        return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
      case BmpEncoding::kBitFields:
        return bits == 16 || bits == 32;
      case BmpEncoding::kRle8:
        return bits == 8;
      case BmpEncoding::kRle4:
        return bits == 4;
    }
    return false;
  }();
  if (!depth_fits) return InvalidBitmap(ErrorCause::kBitDepth);
  const bool run_length =
      header.encoding == BmpEncoding::kRle8 || header.encoding == BmpEncoding::kRle4;
  if (run_length && header.top_down) return InvalidBitmap(ErrorCause::kTopDownRle);
  header.bits_per_pixel = bits;
  return Ok();
}

// The channel masks of 16- and 32-bit pixels: given with BI_BITFIELDS
// (inside a V2+ header, else right after it), the 5-5-5 or 8-8-8 defaults
// otherwise.
Result<> ReadMasks(const StoredHeader& stored, ByteSource& source, HeaderBuild& build) {
  BmpHeader& header = build.header;
  Masks masks{};
  if (header.encoding == BmpEncoding::kBitFields) {
    if (stored.masks) {
      masks = *stored.masks;
    } else {
      std::array<uint8_t, kMasksSize> bytes{};
      if (!ReadExactly(source, bytes)) return StreamReadError();
      build.headers_end += bytes.size();
      masks = MasksIn(bytes);
    }
  } else if (header.bits_per_pixel == 16) {
    masks = {0x7C00, 0x03E0, 0x001F};
  } else if (header.bits_per_pixel == 32) {
    // The top byte is unused (or alpha, which a picture here does not have).
    masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
  } else {
    return Ok();
  }
  header.red = ChannelMask::FromMask(masks[0]);
  header.green = ChannelMask::FromMask(masks[1]);
  header.blue = ChannelMask::FromMask(masks[2]);
  return Ok();
}

// The table of 1-, 4- and 8-bit pictures. Info headers may say they carry
// fewer entries than the depth addresses; more are never needed, so at
// most 256 entries are read whatever colors_used claims.
Result<> ReadColorTable(const StoredHeader& stored, ByteSource& source, HeaderBuild& build) {
  BmpHeader& header = build.header;
  if (header.bits_per_pixel > 8) return Ok();
  const uint32_t addressable = uint32_t{1} << header.bits_per_pixel;
  const uint32_t entries =
      stored.colors_used == 0 ? addressable : std::min(stored.colors_used, addressable);
  std::vector<uint8_t> table(entries * stored.color_entry_size);
  if (!ReadExactly(source, table)) return StreamReadError();
  build.headers_end += table.size();
  header.colors.resize(entries);
  for (size_t i = 0; i < entries; ++i) {
    const uint8_t* entry = &table[i * stored.color_entry_size];
    header.colors[i] = Rgb{entry[2], entry[1], entry[0]};
  }
  return Ok();
}

// In file order, every check before the first read past the header.
constexpr Stage kStages[] = {&CheckPlanes, &TakeDimensions, &TakeEncoding, &ReadMasks,
                             &ReadColorTable};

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

Result<BmpHeader> ParseBmpHeader(std::span<const uint8_t, kBmpFileHeaderSize> file_header,
                                 ByteSource& source) {
  if (file_header[0] != 'B' || file_header[1] != 'M') {
    return InvalidBitmap(ErrorCause::kNotBitmap);
  }
  const uint32_t declared_offset = U32<10>(file_header);

  const Result<StoredHeader> stored = ReadStoredHeader(source);
  if (!stored) return stored.error();
  HeaderBuild build;
  build.headers_end = kBmpFileHeaderSize + uint64_t{stored->size};
  for (const Stage stage : kStages) {
    if (Result<> done = stage(*stored, source, build); !done) return done.error();
  }

  // An offset that points back into the headers (0 from careless writers)
  // cannot be right; the pixels then follow the headers directly.
  build.header.pixel_offset = std::max<uint64_t>(declared_offset, build.headers_end);
  return std::move(build.header);
}

}  // namespace dotweaver
