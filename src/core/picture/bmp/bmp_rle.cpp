#include "core/picture/bmp/bmp_rle.h"

namespace dotweaver {
namespace {

constexpr uint8_t kEscape = 0;
constexpr uint8_t kEndOfLine = 0;
constexpr uint8_t kEndOfBitmap = 1;
constexpr uint8_t kDelta = 2;

// The cursor of the run decoder, in file coordinates: x from the left,
// row from the bottom. Both only grow, by at most 255 a step, so 64 bits
// cannot overflow for any file.
class RleCursor {
 public:
  RleCursor(const BmpHeader& header, PictureCanvas& out) : header_(header), out_(out) {}

  // Puts the pixel at the cursor if it lies in the wanted part, and moves
  // right. The cursor never returns to a pixel.
  void Put(uint32_t index) {
    if (x_ < out_.wanted_width() && y_ >= 0 && y_ < out_.wanted_height()) {
      out_.Put(static_cast<int32_t>(x_), static_cast<int32_t>(y_), header_.Color(index));
    }
    ++x_;
  }
  void Skip(int64_t count) { x_ += count; }
  void NextLine(int64_t rows) {
    row_ += rows;
    y_ = header_.height - 1 - row_;
  }
  void Return() { x_ = 0; }
  bool Outside() const { return row_ >= header_.height; }
  // No pixel of the current row from here on lands in the wanted part.
  bool RowDone() const { return x_ >= out_.wanted_width() || y_ >= out_.wanted_height(); }

 private:
  const BmpHeader& header_;
  PictureCanvas& out_;
  int64_t x_ = 0;
  int64_t row_ = 0;
  int64_t y_ = header_.height - 1;  // the image row of row_
};

}  // namespace

void DecodeBmpRle(ByteSource& source, const BmpHeader& header, PictureCanvas& out) {
  source.Seek(header.pixel_offset);
  BufferedByteReader reader(source);
  RleCursor cursor(header, out);
  const bool four_bit = header.encoding == BmpEncoding::kRle4;

  uint8_t count = 0;
  uint8_t value = 0;
  while (!cursor.Outside() && reader.Next(count) && reader.Next(value)) {
    if (count != kEscape) {
      // An encoded run: `count` pixels of one index, or in RLE4 of the two
      // nibbles of `value` in turn, high first.
      if (cursor.RowDone()) {
        cursor.Skip(count);
        continue;
      }
      for (int i = 0; i < count; ++i) {
        cursor.Put(four_bit ? (i % 2 == 0 ? value >> 4 : value & 0x0Fu) : value);
      }
      continue;
    }
    switch (value) {
      case kEndOfLine:
        cursor.Return();
        cursor.NextLine(1);
        break;
      case kEndOfBitmap:
        return;
      case kDelta: {
        uint8_t dx = 0;
        uint8_t dy = 0;
        if (!reader.Next(dx) || !reader.Next(dy)) return;
        cursor.Skip(dx);
        cursor.NextLine(dy);
        break;
      }
      default: {
        // An absolute run of `value` pixels, padded to a 16-bit boundary.
        const int pixels = value;
        const int bytes = four_bit ? (pixels + 1) / 2 : pixels;
        uint8_t byte = 0;
        for (int i = 0; i < bytes; ++i) {
          if (!reader.Next(byte)) return;
          if (four_bit) {
            cursor.Put(byte >> 4u);
            if (2 * i + 1 < pixels) cursor.Put(byte & 0x0Fu);
          } else {
            cursor.Put(byte);
          }
        }
        if (bytes % 2 != 0 && !reader.Next(byte)) return;
        break;
      }
    }
  }
}

}  // namespace dotweaver
