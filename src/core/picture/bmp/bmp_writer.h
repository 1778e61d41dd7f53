#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "base/result.h"
#include "core/picture/image.h"

namespace dotweaver {

// The one BMP writer: an uncompressed 24-bit picture, rows bottom-up and
// padded to 4 bytes, after a 40-byte BITMAPINFOHEADER at 96 dpi. The size
// fields of a file past 4 GiB, which nothing here writes, are 0.
std::vector<uint8_t> EncodeBmp24(const Image& image);

// Writes the same bytes to `path` a row at a time. Failures (kCannotWrite):
//   "Cannot create file "<path>". <system description>"
//   "Cannot write file "<path>""
// with the path as PathForDisplay shows it.
Result<> WriteBmp24File(const Image& image, const std::filesystem::path& path);

}  // namespace dotweaver
