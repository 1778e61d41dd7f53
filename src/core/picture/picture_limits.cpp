#include "core/picture/picture_limits.h"

#include <string>

namespace dotweaver {
namespace {

std::string SizeText(int64_t width, int64_t height) {
  return "picture too large: " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

}  // namespace

Error PictureTooLarge(int64_t width, int64_t height, int64_t at_most_pixels) {
  return Error{ErrorCause::kPictureTooLarge, SizeText(width, height) + " (at most " +
                                                 std::to_string(at_most_pixels) + " pixels)"};
}

Error PictureSideTooLong(int64_t width, int64_t height, int64_t at_most_side) {
  return Error{ErrorCause::kPictureTooLarge, SizeText(width, height) + " (at most " +
                                                 std::to_string(at_most_side) + " pixels a side)"};
}

Result<> CheckPictureSize(int64_t width, int64_t height, const PictureLimits& limits) {
  if (width <= 0 || height <= 0) return Ok();
  // Both sides are below 2^32 in every format, so the product fits.
  if (width * height > limits.max_pixels) {
    return PictureTooLarge(width, height, limits.max_pixels);
  }
  if (width > limits.max_side || height > limits.max_side) {
    return PictureSideTooLong(width, height, limits.max_side);
  }
  return Ok();
}

}  // namespace dotweaver
