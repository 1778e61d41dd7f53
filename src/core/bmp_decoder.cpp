#include "core/bmp_decoder.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "core/bmp_byte_source.h"
#include "core/bmp_header.h"
#include "core/bmp_rle.h"
#include "core/bmp_rows.h"

namespace dotweaver {
namespace {

BmpLoadResult Decode(ByteSource& source, CropLimit crop) {
  std::array<uint8_t, kBmpFileHeaderSize> file_header{};
  const size_t got = source.Read(file_header);
  if (got == 0) return Image();
  if (got < file_header.size()) return LoadError{kStreamReadError};

  std::variant<BmpHeader, LoadError> parsed = ParseBmpHeader(file_header, source);
  if (auto* error = std::get_if<LoadError>(&parsed)) return std::move(*error);
  const BmpHeader& header = std::get<BmpHeader>(parsed);

  // Unwritten pixels stay black (Rgb's zero value).
  Image image(std::clamp(crop.max_width, 0, header.width),
              std::clamp(crop.max_height, 0, header.height));
  if (image.empty()) return image;
  if (header.encoding == BmpEncoding::kRle8 || header.encoding == BmpEncoding::kRle4) {
    DecodeBmpRle(source, header, image);
  } else {
    DecodeBmpRows(source, header, image);
  }
  return image;
}

LoadError CannotOpen(const std::string& path, int error) {
  return LoadError{"Cannot open file \"" + path + "\". " + std::strerror(error)};
}

}  // namespace

BmpLoadResult LoadBmpFile(const std::string& path, CropLimit crop) {
  // Read-only. Shutting out other writers while reading has no portable
  // form; a file changed under the reader only yields a different picture.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                       &std::fclose);
  if (!file) return CannotOpen(path, errno);
  // Some systems open a directory for reading; it is still not a file.
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) return CannotOpen(path, EISDIR);
  FileByteSource source(file.get());
  return Decode(source, crop);
}

BmpLoadResult DecodeBmp(std::span<const uint8_t> bytes, CropLimit crop) {
  SpanByteSource source(bytes);
  return Decode(source, crop);
}

}  // namespace dotweaver
