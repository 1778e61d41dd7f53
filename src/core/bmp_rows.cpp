#include "core/bmp_rows.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace dotweaver {
namespace {

std::optional<uint64_t> MulAdd(uint64_t a, uint64_t b, uint64_t c) {
  constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
  if (b != 0 && a > kMax / b) return std::nullopt;
  const uint64_t product = a * b;
  if (product > kMax - c) return std::nullopt;
  return product + c;
}

void DecodePixels(const BmpHeader& header, const uint8_t* row, int32_t count, Image& out,
                  int32_t y) {
  auto mask_color = [&header](uint32_t pixel) {
    return Rgb{header.red.Extract(pixel), header.green.Extract(pixel), header.blue.Extract(pixel)};
  };
  for (int32_t x = 0; x < count; ++x) {
    const size_t i = static_cast<size_t>(x);
    Rgb color;
    switch (header.bits_per_pixel) {
      case 1:
        color = header.Color((row[i / 8] >> (7 - i % 8)) & 1u);
        break;
      case 4:
        color = header.Color(i % 2 == 0 ? row[i / 2] >> 4 : row[i / 2] & 0x0Fu);
        break;
      case 8:
        color = header.Color(row[i]);
        break;
      case 16:
        color = mask_color(static_cast<uint32_t>(row[2 * i]) | static_cast<uint32_t>(row[2 * i + 1])
                                                                   << 8);
        break;
      case 24:
        color = Rgb{row[3 * i + 2], row[3 * i + 1], row[3 * i]};
        break;
      case 32:
        color = mask_color(static_cast<uint32_t>(row[4 * i]) |
                           static_cast<uint32_t>(row[4 * i + 1]) << 8 |
                           static_cast<uint32_t>(row[4 * i + 2]) << 16 |
                           static_cast<uint32_t>(row[4 * i + 3]) << 24);
        break;
    }
    out.set_pixel(x, y, color);
  }
}

}  // namespace

void DecodeBmpRows(ByteSource& source, const BmpHeader& header, Image& out) {
  const uint64_t bits = header.bits_per_pixel;
  // width < 2^31 and bits <= 32: no overflow in 64 bits.
  const uint64_t stride = (static_cast<uint64_t>(header.width) * bits + 31) / 32 * 4;
  const size_t wanted = static_cast<size_t>((static_cast<uint64_t>(out.width()) * bits + 7) / 8);
  std::vector<uint8_t> row(wanted);

  // Visit the kept rows in file order so that reads only move forward.
  for (int32_t i = 0; i < out.height(); ++i) {
    const int32_t y = header.top_down ? i : out.height() - 1 - i;
    const uint64_t file_row =
        header.top_down ? static_cast<uint64_t>(i)
                        : static_cast<uint64_t>(header.height) - 1 - static_cast<uint64_t>(y);
    const std::optional<uint64_t> offset = MulAdd(file_row, stride, header.pixel_offset);
    if (!offset) return;  // beyond any file, and so is every later row
    source.Seek(*offset);
    const size_t got = source.Read(row);
    const auto complete = static_cast<int32_t>(
        std::min<uint64_t>(got * 8 / bits, static_cast<uint64_t>(out.width())));
    DecodePixels(header, row.data(), complete, out, y);
    if (got < wanted) return;  // the data ends here
  }
}

}  // namespace dotweaver
