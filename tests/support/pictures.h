#pragma once

#include <cstdint>
#include <filesystem>

#include "core/picture/bmp/bmp_writer.h"
#include "core/picture/image.h"
#include "support/temp_files.h"

namespace dotweaver::testing {

// A picture filled with one colour.
inline Image SolidImage(int32_t width, int32_t height, Rgb color) {
  Image image(width, height);
  for (Rgb& p : image.pixels()) p = color;
  return image;
}

// Writes `image` as `name` in `dir` with the program's own BMP writer.
inline std::filesystem::path WriteBmp(const TempDir& dir, const std::filesystem::path& name,
                                      const Image& image) {
  return dir.Write(name, EncodeBmp24(image));
}

}  // namespace dotweaver::testing
