#include "core/picture/picture_canvas.h"

#include <algorithm>

namespace dotweaver {
namespace {

struct Size {
  int32_t width;
  int32_t height;
};

// The size a `width` by `height` picture larger than the box takes inside it.
Size FittedSize(int64_t width, int64_t height, int64_t box_width, int64_t box_height) {
  if (width * box_height >= height * box_width) {
    const int64_t rows = (2 * height * box_width + width) / (2 * width);
    return {static_cast<int32_t>(box_width),
            static_cast<int32_t>(std::clamp<int64_t>(rows, 1, box_height))};
  }
  const int64_t columns = (2 * width * box_height + height) / (2 * height);
  return {static_cast<int32_t>(std::clamp<int64_t>(columns, 1, box_width)),
          static_cast<int32_t>(box_height)};
}

}  // namespace

PictureCanvas::PictureCanvas(int32_t width, int32_t height, const PictureLimits& limits,
                             Rgb background)
    : width_(width), height_(height), background_(background) {
  const bool fit = limits.fitting == PictureFitting::kFit && limits.width > 0 &&
                   limits.height > 0 && width > 0 && height > 0 &&
                   (width > limits.width || height > limits.height);
  if (!fit) {
    wanted_width_ = std::clamp(limits.width, 0, width);
    wanted_height_ = std::clamp(limits.height, 0, height);
    kept_ = Image(wanted_width_, wanted_height_);
    if (background != Rgb{}) std::fill(kept_.pixels().begin(), kept_.pixels().end(), background);
    return;
  }
  wanted_width_ = width;
  wanted_height_ = height;
  const Size fitted = FittedSize(width, height, limits.width, limits.height);
  kept_ = Image(fitted.width, fitted.height);
  sums_.assign(kept_.pixels().size() * 3, 0);
}

void PictureCanvas::PutRow(int32_t y, int32_t x, std::span<const Rgb> pixels) {
  if (y < 0 || y >= wanted_height_ || x < 0 || x >= wanted_width_) return;
  pixels = pixels.first(std::min<size_t>(pixels.size(), static_cast<size_t>(wanted_width_ - x)));
  if (fitting()) {
    Accumulate(y, x, pixels);
    return;
  }
  std::copy(pixels.begin(), pixels.end(),
            kept_.pixels().begin() + static_cast<ptrdiff_t>(y) * kept_.width() + x);
}

void PictureCanvas::Accumulate(int32_t y, int32_t x, std::span<const Rgb> pixels) {
  // Picture pixel x spans [x * kept width, (x + 1) * kept width) and kept
  // column X spans [X * width_, (X + 1) * width_): as the kept picture is no
  // larger, a picture pixel overlaps one or two kept columns, and the same
  // for rows.
  const int64_t kept_width = kept_.width();
  const int64_t kept_height = kept_.height();
  const int64_t top = int64_t{y} * kept_height;
  const int64_t first_row = top / height_;
  const int64_t row_split = (first_row + 1) * height_;
  const int64_t upper_weight = std::min(top + kept_height, row_split) - top;
  const int64_t lower_weight = kept_height - upper_weight;  // on first_row + 1, if any

  int64_t* const upper = &sums_[static_cast<size_t>(first_row * kept_width * 3)];
  int64_t* const lower = lower_weight > 0 ? upper + kept_width * 3 : nullptr;
  auto add = [&](int64_t column, int64_t weight, Rgb c) {
    const int64_t dr = int{c.r} - int{background_.r};
    const int64_t dg = int{c.g} - int{background_.g};
    const int64_t db = int{c.b} - int{background_.b};
    int64_t* cell = upper + column * 3;
    const int64_t w_upper = weight * upper_weight;
    cell[0] += dr * w_upper;
    cell[1] += dg * w_upper;
    cell[2] += db * w_upper;
    if (lower != nullptr) {
      cell = lower + column * 3;
      const int64_t w_lower = weight * lower_weight;
      cell[0] += dr * w_lower;
      cell[1] += dg * w_lower;
      cell[2] += db * w_lower;
    }
  };

  int64_t left = int64_t{x} * kept_width;
  int64_t column = left / width_;
  int64_t column_end = (column + 1) * width_;
  for (const Rgb c : pixels) {
    const int64_t right = left + kept_width;
    if (right <= column_end) {
      add(column, kept_width, c);
      if (right == column_end) {
        ++column;
        column_end += width_;
      }
    } else {
      add(column, column_end - left, c);
      ++column;
      add(column, right - column_end, c);
      column_end += width_;
    }
    left = right;
  }
}

Image PictureCanvas::Finish() && {
  if (!fitting()) return std::move(kept_);
  const int64_t area = int64_t{width_} * height_;
  auto channel = [area](uint8_t background, int64_t sum) {
    return static_cast<uint8_t>((background * area + sum + area / 2) / area);
  };
  std::vector<Rgb>& pixels = kept_.pixels();
  for (size_t i = 0; i < pixels.size(); ++i) {
    pixels[i] = Rgb{channel(background_.r, sums_[3 * i]), channel(background_.g, sums_[3 * i + 1]),
                    channel(background_.b, sums_[3 * i + 2])};
  }
  return std::move(kept_);
}

}  // namespace dotweaver
