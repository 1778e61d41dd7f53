#pragma once

#include <algorithm>
#include <cstdint>

namespace dotweaver::platform {

// The largest normalised absolute coordinate of a mouse input.
inline constexpr int32_t kNormalisedMax = 65535;

// The normalised coordinate (0..65535 across the virtual screen, as
// MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK take it) that lands on the
// pixel `offset` pixels from the virtual screen's left (or top) edge, in a
// virtual screen `extent` pixels wide (or high), 1..65536. `offset` is
// clamped into the screen.
//
// Windows, and wine, land normalised n on pixel floor(n * extent / 65536).
// The least n that lands on the pixel is ceil(offset * 65536 / extent). It
// lies less than one step (extent / 65536 of a pixel) past the pixel's edge,
// so on virtual screens up to 32767 pixels it also lands there where the
// divisor is 65535, as some descriptions of the mapping have it.
inline int32_t NormalisedCoordinate(int64_t offset, int32_t extent) {
  if (extent <= 1) return 0;
  offset = std::clamp<int64_t>(offset, 0, extent - 1);
  const int64_t normalised = (offset * 65536 + extent - 1) / extent;
  return static_cast<int32_t>(std::min<int64_t>(normalised, kNormalisedMax));
}

}  // namespace dotweaver::platform
