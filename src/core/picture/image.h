#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dotweaver {

struct Rgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A 24-bit picture, rows top to bottom, (0, 0) at the top-left.
class Image {
 public:
  Image() = default;
  Image(int32_t width, int32_t height)
      : width_(width),
        height_(height),
        pixels_(static_cast<size_t>(width) * static_cast<size_t>(height)) {}

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  bool empty() const { return pixels_.empty(); }

  Rgb pixel(int32_t x, int32_t y) const { return pixels_[Index(x, y)]; }
  void set_pixel(int32_t x, int32_t y, Rgb c) { pixels_[Index(x, y)] = c; }
  const std::vector<Rgb>& pixels() const { return pixels_; }
  std::vector<Rgb>& pixels() { return pixels_; }

  friend bool operator==(const Image&, const Image&) = default;

 private:
  size_t Index(int32_t x, int32_t y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  }

  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<Rgb> pixels_;
};

}  // namespace dotweaver
