#include "plan/bmp_write.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace dotweaver::plan {
namespace {

void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

std::string WriteBmp24(const Image& image, const std::string& path) {
  const uint32_t width = static_cast<uint32_t>(image.width());
  const uint32_t height = static_cast<uint32_t>(image.height());
  const uint32_t stride = (width * 3 + 3) / 4 * 4;  // rows padded to 4 bytes
  const uint32_t pixel_bytes = stride * height;

  std::vector<uint8_t> header;
  header.push_back('B');
  header.push_back('M');
  PutLe(header, 54 + pixel_bytes, 4);
  PutLe(header, 0, 4);
  PutLe(header, 54, 4);
  PutLe(header, 40, 4);  // BITMAPINFOHEADER
  PutLe(header, width, 4);
  PutLe(header, height, 4);  // positive: bottom-up
  PutLe(header, 1, 2);
  PutLe(header, 24, 2);
  PutLe(header, 0, 4);  // BI_RGB
  PutLe(header, pixel_bytes, 4);
  PutLe(header, 3780, 4);  // 96 dpi
  PutLe(header, 3780, 4);
  PutLe(header, 0, 4);
  PutLe(header, 0, 4);

  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return "Cannot create file \"" + path + "\". " + std::strerror(errno);
  file.write(reinterpret_cast<const char*>(header.data()),
             static_cast<std::streamsize>(header.size()));
  std::vector<uint8_t> row(stride, 0);
  for (int32_t y = image.height() - 1; y >= 0; --y) {
    for (int32_t x = 0; x < image.width(); ++x) {
      const Rgb c = image.pixel(x, y);
      const size_t at = static_cast<size_t>(x) * 3;
      row[at] = c.b;
      row[at + 1] = c.g;
      row[at + 2] = c.r;
    }
    file.write(reinterpret_cast<const char*>(row.data()), static_cast<std::streamsize>(row.size()));
  }
  file.close();
  if (!file) return "Cannot write file \"" + path + "\"";
  return {};
}

}  // namespace dotweaver::plan
