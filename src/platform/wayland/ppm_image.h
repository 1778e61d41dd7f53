#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace dotweaver::platform {

// A binary PPM picture (P6, 8 bits a channel), as grim writes it.
struct PpmImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> rgb;  // row by row, 3 bytes a pixel
};

// The picture in `bytes`; nothing when they are not a whole P6 picture with
// a maximum value of 255 (comments in the header allowed).
std::optional<PpmImage> ParsePpm(std::string_view bytes);

}  // namespace dotweaver::platform
