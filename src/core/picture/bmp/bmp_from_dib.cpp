#include "core/picture/bmp/bmp_from_dib.h"

namespace dotweaver {
namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kBitFields = 3;
constexpr uint32_t kAlphaBitFields = 6;

uint32_t Read(std::span<const uint8_t> bytes, size_t at, size_t width) {
  uint32_t value = 0;
  for (size_t i = 0; i < width; ++i) value |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
  return value;
}

void Put(std::vector<uint8_t>& out, uint32_t value, size_t width) {
  for (size_t i = 0; i < width; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> BmpFileFromDib(std::span<const uint8_t> dib) {
  if (dib.size() < kInfoHeaderSize) return {};
  const uint32_t header_size = Read(dib, 0, 4);
  if (header_size < kInfoHeaderSize || header_size > dib.size()) return {};
  const uint32_t bit_count = Read(dib, 14, 2);
  const uint32_t compression = Read(dib, 16, 4);
  const uint32_t colours_used = Read(dib, 32, 4);
  // A 40-byte header is followed by its masks; later headers hold them.
  uint64_t masks = 0;
  if (header_size == kInfoHeaderSize && compression == kBitFields) masks = 12;
  if (header_size == kInfoHeaderSize && compression == kAlphaBitFields) masks = 16;
  uint64_t colours = colours_used;
  if (colours == 0 && bit_count >= 1 && bit_count <= 8) colours = uint64_t{1} << bit_count;
  const uint64_t pixels_at = kFileHeaderSize + uint64_t{header_size} + masks + 4 * colours;
  const uint64_t file_size = kFileHeaderSize + uint64_t{dib.size()};
  if (pixels_at > file_size || file_size > UINT32_MAX) return {};

  std::vector<uint8_t> file;
  file.reserve(static_cast<size_t>(file_size));
  file.push_back('B');
  file.push_back('M');
  Put(file, static_cast<uint32_t>(file_size), 4);
  Put(file, 0, 4);  // reserved
  Put(file, static_cast<uint32_t>(pixels_at), 4);
  file.insert(file.end(), dib.begin(), dib.end());
  return file;
}

}  // namespace dotweaver
