#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/picture/image.h"
#include "core/picture/picture_limits.h"

namespace dotweaver {

// Where a decoder puts a picture's pixels, in the picture's own coordinates
// ((0, 0) top-left, any order), and what keeps of them what the limits ask
// for: the top-left part of the box's size, or, for a picture larger than
// the box when fitting, the whole picture averaged down into the box.
// Holds the box's pixels at most, and when fitting three 64-bit sums for
// each of them: never the picture itself.
//
// Fitting is area averaging: each kept pixel is the mean of the picture
// pixels it covers, partly covered ones weighed by the covered part, rounded
// half up. The fitted size is the box's along the limiting side and the
// picture's proportion, rounded half up (at least 1), along the other.
class PictureCanvas {
 public:
  // A `width` by `height` picture (both >= 0) whose pixels are `background`
  // until put. When fitting, the size must have passed CheckPictureSize.
  PictureCanvas(int32_t width, int32_t height, const PictureLimits& limits, Rgb background = {});

  // A decoder need only deliver columns [0, wanted_width) of rows
  // [0, wanted_height): every other pixel is dropped.
  int32_t wanted_width() const { return wanted_width_; }
  int32_t wanted_height() const { return wanted_height_; }
  // True when the picture is being scaled down rather than cropped.
  bool fitting() const { return !sums_.empty(); }

  // Puts `pixels` on row `y` from column `x` on. When fitting, each picture
  // pixel must be put at most once.
  void PutRow(int32_t y, int32_t x, std::span<const Rgb> pixels);
  void Put(int32_t x, int32_t y, Rgb color) { PutRow(y, x, std::span(&color, 1)); }

  // The kept picture: min(box, picture) when cropping, the fitted size when
  // fitting.
  Image Finish() &&;

 private:
  void Accumulate(int32_t y, int32_t x, std::span<const Rgb> pixels);

  int32_t width_;
  int32_t height_;
  int32_t wanted_width_;
  int32_t wanted_height_;
  Rgb background_;
  Image kept_;  // the crop; when fitting, sized to the fitted picture
  // When fitting: for every kept pixel, red, green and blue sums of
  // (colour - background) * covered area, in units where a kept pixel has
  // the area width_ * height_.
  std::vector<int64_t> sums_;
};

}  // namespace dotweaver
