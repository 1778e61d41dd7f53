#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/editor.h"
#include "core/model/palette.h"
#include "platform/input_backend.h"

// Where a pass clicks at a display scale: the palette cells and the picture's
// pixels in device pixels, from the 96-dpi geometry of the editor. All sums
// onto screen points wrap as ScreenSum does.
namespace dotweaver {

// Device pixels per 96-dpi pixel (a browser's device pixels per CSS pixel),
// held exactly in thousandths so that products such as 1.25 * 4 come out
// whole and no floor falls on the wrong side by a rounding error.
class DisplayScale {
 public:
  static constexpr int32_t kOne = 1000;
  static constexpr int32_t kLargest = 4 * kOne;

  // 1: every pass is the pass made before scales existed.
  constexpr DisplayScale() = default;
  // Nothing unless 0 < thousandths <= kLargest.
  static std::optional<DisplayScale> FromThousandths(int32_t thousandths);
  // A decimal number such as "1.25" (at most three decimals, above 0, at most
  // 4): nothing for any other text.
  static std::optional<DisplayScale> Parse(std::string_view text);

  constexpr int32_t thousandths() const { return thousandths_; }
  constexpr bool whole() const { return thousandths_ % kOne == 0; }
  // The shortest decimal form: "1", "1.25", "1.5".
  std::string Text() const;

  friend constexpr bool operator==(DisplayScale, DisplayScale) = default;

 private:
  constexpr explicit DisplayScale(int32_t thousandths) : thousandths_(thousandths) {}
  int32_t thousandths_ = kOne;
};

// round(s * v), half away from zero.
int32_t ScaledRound(DisplayScale scale, int32_t v);
// floor(s * (i + 0.5)): where in its window the point of picture pixel i lies
// on one axis by the rule that needs no screen.
int32_t ScaledPixelCentre(DisplayScale scale, int32_t i);
// round(s * v / 1000) for v in thousandths of an editor pixel, half away from
// zero: ScaledRound(s, v / 1000) for whole ones.
int32_t ScaledRoundThousandths(DisplayScale scale, int32_t thousandths);
// floor(s * (b * i + b / 2)): the centre of picture pixel i's square of b
// editor pixels, for a brush of b (b = 1: ScaledPixelCentre).
int32_t ScaledSquareCentre(DisplayScale scale, int32_t brush, int32_t i);

// The colour button: the crosshair window's top-left device pixel plus
// round(s * kCrosshairCentre) on each axis.
platform::ScreenPoint PaletteAnchorAt(DisplayScale scale, platform::ScreenPoint crosshair_window);
// Palette cell (Column, Row): anchor + (round(s * 14 (Column - 1)),
// round(s * (14 (Row - 1) - 196))).
platform::ScreenPoint PaletteCellAt(DisplayScale scale, platform::ScreenPoint anchor,
                                    PaletteCell cell);
// An editor colour's point: anchor + (round(s * dx), round(s * dy)). For the
// default editor's colours it is PaletteCellAt of their cells.
platform::ScreenPoint EditorColourAt(DisplayScale scale, platform::ScreenPoint anchor,
                                     EditorOffset at);
// Picture pixel (x, y) by the rule without the screen: origin + (floor(s (x +
// 0.5)), floor(s (y + 0.5))), `origin` being the picture window's top-left
// device pixel. At a whole scale it lands in the pixel's own editor pixel
// wherever the window lies; at a fractional one only where the window's
// position suits the editor's pixel grid.
platform::ScreenPoint PicturePixelAt(DisplayScale scale, platform::ScreenPoint origin, int32_t x,
                                     int32_t y);

}  // namespace dotweaver
