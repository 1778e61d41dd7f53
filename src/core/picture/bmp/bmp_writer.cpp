#include "core/picture/bmp/bmp_writer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <span>
#include <string>

#include "core/picture/path_text.h"

namespace dotweaver {
namespace {

constexpr size_t kHeadersSize = 54;         // file header and BITMAPINFOHEADER
constexpr uint32_t kPixelsPerMetre = 3780;  // 96 dpi

// Bytes in one stored row.
size_t Stride(const Image& image) { return (static_cast<size_t>(image.width()) * 3 + 3) / 4 * 4; }

void PutLe(std::span<uint8_t> out, size_t at, uint32_t value, size_t bytes) {
  for (size_t i = 0; i < bytes; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

std::array<uint8_t, kHeadersSize> Headers(const Image& image) {
  const uint64_t pixel_bytes = uint64_t{Stride(image)} * static_cast<uint64_t>(image.height());
  const uint64_t file_bytes = kHeadersSize + pixel_bytes;
  const bool sizes_fit = file_bytes <= std::numeric_limits<uint32_t>::max();
  std::array<uint8_t, kHeadersSize> h{};
  h[0] = 'B';
  h[1] = 'M';
  PutLe(h, 2, sizes_fit ? static_cast<uint32_t>(file_bytes) : 0, 4);
  PutLe(h, 10, kHeadersSize, 4);
  PutLe(h, 14, 40, 4);
  PutLe(h, 18, static_cast<uint32_t>(image.width()), 4);
  PutLe(h, 22, static_cast<uint32_t>(image.height()), 4);  // positive: bottom-up
  PutLe(h, 26, 1, 2);
  PutLe(h, 28, 24, 2);
  PutLe(h, 30, 0, 4);  // BI_RGB
  PutLe(h, 34, sizes_fit ? static_cast<uint32_t>(pixel_bytes) : 0, 4);
  PutLe(h, 38, kPixelsPerMetre, 4);
  PutLe(h, 42, kPixelsPerMetre, 4);
  return h;  // no palette: colours used and important stay 0
}

// Row `y` (from the top) as stored: blue, green, red, then zero padding.
void EncodeRow(const Image& image, int32_t y, std::span<uint8_t> row) {
  for (int32_t x = 0; x < image.width(); ++x) {
    const Rgb c = image.pixel(x, y);
    const size_t at = static_cast<size_t>(x) * 3;
    row[at] = c.b;
    row[at + 1] = c.g;
    row[at + 2] = c.r;
  }
}

}  // namespace

std::vector<uint8_t> EncodeBmp24(const Image& image) {
  const size_t stride = Stride(image);
  std::vector<uint8_t> out(kHeadersSize + stride * static_cast<size_t>(image.height()), 0);
  const auto headers = Headers(image);
  std::copy(headers.begin(), headers.end(), out.begin());
  for (int32_t y = 0; y < image.height(); ++y) {
    const size_t stored_row = static_cast<size_t>(image.height() - 1 - y);
    EncodeRow(image, y, std::span(out).subspan(kHeadersSize + stored_row * stride, stride));
  }
  return out;
}

Result<> WriteBmp24File(const Image& image, const std::filesystem::path& path) {
  errno = 0;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file.is_open()) {
    return Error{ErrorCause::kCannotWrite, "Cannot create file \"" + PathForDisplay(path) + "\". " +
                                               std::strerror(errno != 0 ? errno : EIO)};
  }
  const auto headers = Headers(image);
  file.write(reinterpret_cast<const char*>(headers.data()),
             static_cast<std::streamsize>(headers.size()));
  std::vector<uint8_t> row(Stride(image), 0);
  for (int32_t y = image.height() - 1; y >= 0; --y) {
    EncodeRow(image, y, row);
    file.write(reinterpret_cast<const char*>(row.data()), static_cast<std::streamsize>(row.size()));
  }
  file.close();
  if (!file) {
    return Error{ErrorCause::kCannotWrite, "Cannot write file \"" + PathForDisplay(path) + "\""};
  }
  return Ok();
}

}  // namespace dotweaver
