#include "core/pass/screen_geometry.h"

#include <charconv>

#include "core/pass/palette_check.h"
#include "core/pass/pass_windows.h"
#include "core/pass/pointer_actions.h"

namespace dotweaver {

namespace {

// n / d rounded half away from zero, d > 0.
int64_t RoundedQuotient(int64_t n, int64_t d) {
  return n >= 0 ? (2 * n + d) / (2 * d) : -((-2 * n + d) / (2 * d));
}

// floor(n / d), d > 0.
int64_t FlooredQuotient(int64_t n, int64_t d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }

}  // namespace

std::optional<DisplayScale> DisplayScale::FromThousandths(int32_t thousandths) {
  if (thousandths <= 0 || thousandths > kLargest) return std::nullopt;
  return DisplayScale(thousandths);
}

std::optional<DisplayScale> DisplayScale::Parse(std::string_view text) {
  // One whole digit, then a point and one to three decimals, or nothing.
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view decimals =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  if (whole.size() != 1 || decimals.size() > 3) return std::nullopt;
  if (point != std::string_view::npos && decimals.empty()) return std::nullopt;
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (!digit(whole[0])) return std::nullopt;
  int32_t thousandths = (whole[0] - '0') * kOne;
  int32_t unit = kOne;
  for (char c : decimals) {
    if (!digit(c)) return std::nullopt;
    unit /= 10;
    thousandths += (c - '0') * unit;
  }
  return FromThousandths(thousandths);
}

std::string DisplayScale::Text() const {
  std::string text = std::to_string(thousandths_ / kOne);
  int32_t rest = thousandths_ % kOne;
  if (rest == 0) return text;
  text += '.';
  for (int32_t unit = kOne / 10; rest > 0; unit /= 10) {
    text += static_cast<char>('0' + rest / unit);
    rest %= unit;
  }
  return text;
}

int32_t ScaledRound(DisplayScale scale, int32_t v) {
  return static_cast<int32_t>(
      RoundedQuotient(int64_t{scale.thousandths()} * v, DisplayScale::kOne));
}

int32_t ScaledPixelCentre(DisplayScale scale, int32_t i) {
  return static_cast<int32_t>(
      FlooredQuotient(int64_t{scale.thousandths()} * (2 * int64_t{i} + 1), 2 * DisplayScale::kOne));
}

int32_t ScaledRoundThousandths(DisplayScale scale, int32_t thousandths) {
  return static_cast<int32_t>(RoundedQuotient(int64_t{scale.thousandths()} * thousandths,
                                              int64_t{DisplayScale::kOne} * DisplayScale::kOne));
}

int32_t ScaledSquareCentre(DisplayScale scale, int32_t brush, int32_t i) {
  return static_cast<int32_t>(FlooredQuotient(
      int64_t{scale.thousandths()} * brush * (2 * int64_t{i} + 1), 2 * DisplayScale::kOne));
}

platform::ScreenPoint EditorColourAt(DisplayScale scale, platform::ScreenPoint anchor,
                                     EditorOffset at) {
  return {ScreenSum(anchor.x, ScaledRoundThousandths(scale, at.x_thousandths)),
          ScreenSum(anchor.y, ScaledRoundThousandths(scale, at.y_thousandths))};
}

platform::ScreenPoint PaletteAnchorAt(DisplayScale scale, platform::ScreenPoint crosshair_window) {
  const int32_t centre = ScaledRound(scale, kCrosshairCentre);
  return {ScreenSum(crosshair_window.x, centre), ScreenSum(crosshair_window.y, centre)};
}

platform::ScreenPoint PaletteCellAt(DisplayScale scale, platform::ScreenPoint anchor,
                                    PaletteCell cell) {
  return {ScreenSum(anchor.x, ScaledRound(scale, kPaletteCellSize * (cell.column - 1))),
          ScreenSum(anchor.y,
                    ScaledRound(scale, kPaletteCellSize * (cell.row - 1) - kPaletteFirstRowAbove))};
}

platform::ScreenPoint PicturePixelAt(DisplayScale scale, platform::ScreenPoint origin, int32_t x,
                                     int32_t y) {
  return {ScreenSum(origin.x, ScaledPixelCentre(scale, x)),
          ScreenSum(origin.y, ScaledPixelCentre(scale, y))};
}

}  // namespace dotweaver
