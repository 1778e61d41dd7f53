#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "core/image.h"

namespace dotweaver::testing {

// Writes `image` as an uncompressed bottom-up 24-bit BMP file.
inline void WriteBmp24(const std::string& path, const Image& image) {
  const int32_t width = image.width();
  const int32_t height = image.height();
  const uint32_t row_bytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
  const uint32_t data_size = row_bytes * static_cast<uint32_t>(height);
  std::vector<uint8_t> out;
  auto u16 = [&out](uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto u32 = [&](uint32_t v) {
    u16(v & 0xffff);
    u16(v >> 16);
  };
  out.push_back('B');
  out.push_back('M');
  u32(54 + data_size);
  u32(0);
  u32(54);
  u32(40);
  u32(static_cast<uint32_t>(width));
  u32(static_cast<uint32_t>(height));
  u16(1);
  u16(24);
  u32(0);
  u32(data_size);
  u32(2835);
  u32(2835);
  u32(0);
  u32(0);
  for (int32_t y = height - 1; y >= 0; --y) {
    size_t start = out.size();
    for (int32_t x = 0; x < width; ++x) {
      const Rgb c = image.pixel(x, y);
      out.push_back(c.b);
      out.push_back(c.g);
      out.push_back(c.r);
    }
    out.resize(start + row_bytes, 0);
  }
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

// A picture filled with one colour.
inline Image SolidImage(int32_t width, int32_t height, Rgb color) {
  Image image(width, height);
  for (Rgb& p : image.pixels()) p = color;
  return image;
}

}  // namespace dotweaver::testing
