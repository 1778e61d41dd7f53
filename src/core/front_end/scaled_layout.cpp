#include "core/front_end/scaled_layout.h"

#include <vector>

namespace dotweaver::layout {

namespace {

// For each device pixel of a length of PreviewLengthAt(scale, brush, length):
// the preview pixel it shows.
std::vector<int32_t> SourcePixels(DisplayScale scale, int32_t brush, int32_t length) {
  std::vector<int32_t> sources(static_cast<size_t>(PreviewLengthAt(scale, brush, length)));
  const int64_t per_pixel = int64_t{scale.thousandths()} * brush;
  for (size_t device = 0; device < sources.size(); ++device) {
    const int64_t source = static_cast<int64_t>(device) * DisplayScale::kOne / per_pixel;
    sources[device] = static_cast<int32_t>(source < length ? source : length - 1);
  }
  return sources;
}

}  // namespace

int32_t ScaledLength(DisplayScale scale, int32_t length) { return ScaledRound(scale, length); }

ScreenPoint ScaledPoint(DisplayScale scale, ScreenPoint point) {
  return {ScaledRound(scale, point.x), ScaledRound(scale, point.y)};
}

ClientRect ScaledRect(DisplayScale scale, const ClientRect& rect) {
  return {ScaledRound(scale, rect.left), ScaledRound(scale, rect.top),
          ScaledRound(scale, rect.width), ScaledRound(scale, rect.height)};
}

int32_t UnscaledLength(DisplayScale scale, int32_t device_length) {
  const int64_t thousandths = scale.thousandths();
  return static_cast<int32_t>((int64_t{device_length} * DisplayScale::kOne + thousandths - 1) /
                              thousandths);
}

int32_t CrosshairCentreAt(DisplayScale scale) { return ScaledRound(scale, kCrosshairCentre); }

int32_t CrosshairSizeAt(DisplayScale scale) { return 2 * CrosshairCentreAt(scale) + 1; }

int32_t PreviewLengthAt(DisplayScale scale, int32_t brush, int32_t length) {
  return ScaledRound(scale, brush * length);
}

Image PreviewAt(DisplayScale scale, int32_t brush, const Image& preview) {
  if ((scale == DisplayScale{} && brush == 1) || preview.empty()) return preview;
  const std::vector<int32_t> columns = SourcePixels(scale, brush, preview.width());
  const std::vector<int32_t> rows = SourcePixels(scale, brush, preview.height());
  Image out(static_cast<int32_t>(columns.size()), static_cast<int32_t>(rows.size()));
  for (size_t y = 0; y < rows.size(); ++y) {
    for (size_t x = 0; x < columns.size(); ++x) {
      out.set_pixel(static_cast<int32_t>(x), static_cast<int32_t>(y),
                    preview.pixel(columns[x], rows[y]));
    }
  }
  return out;
}

}  // namespace dotweaver::layout
