#include "core/bmp_decoder.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include "core/bmp_byte_source.h"
#include "core/bmp_header.h"
#include "core/bmp_rle.h"
#include "core/bmp_rows.h"
#include "core/path_text.h"

namespace dotweaver {
namespace {

Result<Image> Decode(ByteSource& source, CropLimit crop) {
  std::array<uint8_t, kBmpFileHeaderSize> file_header{};
  const size_t got = source.Read(file_header);
  if (got == 0) return Image();
  if (got < file_header.size()) return StreamReadError();

  const Result<BmpHeader> parsed = ParseBmpHeader(file_header, source);
  if (!parsed) return parsed.error();
  const BmpHeader& header = *parsed;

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

Error CannotOpen(const std::filesystem::path& path, int error) {
  return Error{ErrorCause::kCannotOpen,
               "Cannot open file \"" + PathForDisplay(path) + "\". " + std::strerror(error)};
}

}  // namespace

Result<Image> LoadBmpFile(const std::filesystem::path& path, CropLimit crop) {
  // Read-only. Shutting out other writers while reading has no portable
  // form; a file changed under the reader only yields a different picture.
  // The stream takes the path itself, so a name in any encoding the file
  // system allows opens.
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) return CannotOpen(path, errno != 0 ? errno : EIO);
  // Some systems open a directory for reading; it is still not a file.
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) return CannotOpen(path, EISDIR);
  FileByteSource source(file);
  return Decode(source, crop);
}

Result<Image> DecodeBmp(std::span<const uint8_t> bytes, CropLimit crop) {
  SpanByteSource source(bytes);
  return Decode(source, crop);
}

}  // namespace dotweaver
