#include "core/picture/bmp/bmp_rows.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace dotweaver {
namespace {

// A multiple of 8, so that pieces of 1- and 4-bit rows start on a byte.
constexpr int32_t kPiecePixels = 4096;

std::optional<uint64_t> MulAdd(uint64_t a, uint64_t b, uint64_t c) {
  constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
  if (b != 0 && a > kMax / b) return std::nullopt;
  const uint64_t product = a * b;
  if (product > kMax - c) return std::nullopt;
  return product + c;
}

void DecodePixels(const BmpHeader& header, const uint8_t* row, std::span<Rgb> out) {
  auto mask_color = [&header](uint32_t pixel) {
    return Rgb{header.red.Extract(pixel), header.green.Extract(pixel), header.blue.Extract(pixel)};
  };
  for (size_t i = 0; i < out.size(); ++i) {
    Rgb& color = out[i];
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
  }
}

}  // namespace

void DecodeBmpRows(ByteSource& source, const BmpHeader& header, PictureCanvas& out) {
  const uint64_t bits = header.bits_per_pixel;
  // width < 2^31 and bits <= 32: no overflow in 64 bits.
  const uint64_t stride = (static_cast<uint64_t>(header.width) * bits + 31) / 32 * 4;
  const int32_t width = out.wanted_width();
  const int32_t height = out.wanted_height();
  // A crop's row is read whole; a fitted picture's, of any width, in pieces
  // that start on a byte.
  const int32_t piece = std::min(width, kPiecePixels);
  std::vector<uint8_t> bytes(static_cast<size_t>((static_cast<uint64_t>(piece) * bits + 7) / 8));
  std::vector<Rgb> colors(static_cast<size_t>(piece));

  // Visit the wanted rows in file order so that reads only move forward.
  for (int32_t i = 0; i < height; ++i) {
    const int32_t y = header.top_down ? i : height - 1 - i;
    const uint64_t file_row =
        header.top_down ? static_cast<uint64_t>(i)
                        : static_cast<uint64_t>(header.height) - 1 - static_cast<uint64_t>(y);
    const std::optional<uint64_t> offset = MulAdd(file_row, stride, header.pixel_offset);
    if (!offset) return;  // beyond any file, and so is every later row
    source.Seek(*offset);
    for (int32_t x = 0; x < width; x += piece) {
      const int32_t count = std::min(piece, width - x);
      const size_t wanted = static_cast<size_t>((static_cast<uint64_t>(count) * bits + 7) / 8);
      const size_t got = source.Read(std::span(bytes).first(wanted));
      const auto complete =
          static_cast<size_t>(std::min<uint64_t>(got * 8 / bits, static_cast<uint64_t>(count)));
      const std::span<Rgb> decoded = std::span(colors).first(complete);
      DecodePixels(header, bytes.data(), decoded);
      out.PutRow(y, x, decoded);
      if (got < wanted) return;  // the data ends here
    }
  }
}

}  // namespace dotweaver
