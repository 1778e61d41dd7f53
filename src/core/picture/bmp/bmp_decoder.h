#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "base/result.h"
#include "core/picture/byte_source.h"
#include "core/picture/image.h"
#include "core/picture/picture_limits.h"

namespace dotweaver {

// The largest part of a picture anyone looks at: decoding keeps only the
// top-left max_width by max_height pixels, and never holds more than those
// plus small buffers in memory, whatever the header claims.
struct CropLimit {
  int32_t max_width = kPictureBoxWidth;
  int32_t max_height = kPictureBoxHeight;
};

// Reads a Windows BMP file, streaming it. `path` is opened as the file
// system names it, whatever its bytes. Failures:
//   kCannotOpen   "Cannot open file "<path>". <system description>", the path
//                 as PathForDisplay shows it; also for a directory
//   kStreamRead   "Stream read error" (1 to 13 bytes, or ends inside the
//                 header, colour table or bit-field masks)
//   kNotBitmap through kTopDownRle (an unusable header, see ErrorCause)
//                 "Bitmap image is not valid"
// A zero-byte file is an empty 0 by 0 picture. Pixel data that ends early
// loads as far as it goes; pixels it does not reach, and table indices past
// a short colour table, are black.
Result<Image> LoadBmpFile(const std::filesystem::path& path, CropLimit crop = {});

// The same decoder over bytes in memory (tests, fuzzing).
Result<Image> DecodeBmp(std::span<const uint8_t> bytes, CropLimit crop = {});

// The same decoder for the picture decoder: cropping exactly as above, or
// fitting (PictureCanvas), which reads every pixel the data holds and so
// first refuses a picture beyond the limits (kPictureTooLarge).
Result<Image> DecodeBmp(ByteSource& source, const PictureLimits& limits);

}  // namespace dotweaver
