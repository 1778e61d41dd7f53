#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "core/image.h"

namespace dotweaver {

// A load failure, carrying the exact message the user is shown.
struct LoadError {
  std::string message;
  friend bool operator==(const LoadError&, const LoadError&) = default;
};

using BmpLoadResult = std::variant<Image, LoadError>;

// The largest part of a picture anyone looks at: decoding keeps only the
// top-left max_width by max_height pixels, and never holds more than those
// plus small buffers in memory, whatever the header claims.
struct CropLimit {
  int32_t max_width = 580;
  int32_t max_height = 290;
};

// Reads a Windows BMP file, streaming it. Failure messages:
//   "Cannot open file "<path>". <system description>"
//   "Stream read error"            (1 to 13 bytes, or ends inside the header,
//                                   colour table or bit-field masks)
//   "Bitmap image is not valid"    (no "BM", bad plane count, unusable header)
// A zero-byte file is an empty 0 by 0 picture. Pixel data that ends early
// loads as far as it goes; pixels it does not reach, and table indices past
// a short colour table, are black. A directory is a "Cannot open" failure.
BmpLoadResult LoadBmpFile(const std::string& path, CropLimit crop = {});

// The same decoder over bytes in memory (tests, fuzzing).
BmpLoadResult DecodeBmp(std::span<const uint8_t> bytes, CropLimit crop = {});

}  // namespace dotweaver
