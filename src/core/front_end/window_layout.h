#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/pass/pass_windows.h"
#include "core/picture/image.h"

// The fixed geometry, texts and look of the program's three windows, the same
// for every front end. Window positions are screen coordinates (see
// platform::ScreenPoint): a front end places a window at the primary
// monitor's origin plus these. Control rectangles are client pixels of the
// main window. Texts are UTF-8.
namespace dotweaver::layout {

// A rectangle in a window's client area.
struct ClientRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  friend bool operator==(const ClientRect&, const ClientRect&) = default;
};

enum class ControlKind { kLabel, kButton };

inline constexpr int32_t kNoTabStop = -1;

// One control of the main window. A label's rectangle is its design size: a
// label with a text sizes itself to the text, growing to the right.
struct ControlSpec {
  std::string_view name;
  ControlKind kind = ControlKind::kLabel;
  ClientRect rect;
  std::string_view text;
  int32_t tab_order = kNoTabStop;  // buttons only: 0 comes first
  bool starts_enabled = true;
};

// The main window.
inline constexpr std::string_view kMainWindowTitle = "Dotweaver v0.3";
// Top-left of the window's outer frame.
inline constexpr ScreenPoint kMainWindowPosition{191, 104};
inline constexpr int32_t kMainClientWidth = 688;
// Outer heights, frame included: before and after the first completed load.
inline constexpr int32_t kMainStartHeight = 93;
inline constexpr int32_t kMainLoadedHeight = 150;
// Title bar and frame assumed until a window manager reports its frame
// (19 + 2 * 3 rows); with no manager there is no frame and the client area
// keeps 68 and 125 rows.
inline constexpr int32_t kAssumedFrameHeight = 25;
// The layout is measured for an 11-pixel font with the metrics of the
// Windows interface fonts, preferred in this order.
inline constexpr int32_t kFontPixelHeight = 11;
inline constexpr std::array<std::string_view, 3> kFontFamilies{"MS Sans Serif", "Arial",
                                                               "Liberation Sans"};

inline constexpr std::array<ControlSpec, 7> kMainControls{{
    {"Label2",
     ControlKind::kLabel,
     {8, 8, 589, 13},
     "Горячие клавиши: Esc - остановить рисование; F2 - Приостановить рисование; left CtrL + F2 - "
     "Продолжить рисовать."},
    {"Button2", ControlKind::kButton, {8, 32, 193, 25}, "Загрузить рисунок", 1},
    {"Label3",
     ControlKind::kLabel,
     {216, 40, 279, 13},
     "Если изображение превышает 580х290, то обрезается"},
    {"Label1",
     ControlKind::kLabel,
     {8, 64, 666, 13},
     "Установите перекрестие на клетку выбора цвета, установите положение рисунка, уменьшите "
     "толщину и увеличте интенсивность."},
    {"Button1", ControlKind::kButton, {8, 88, 193, 25}, "Начать рисование", 0, false},
    {"Button3", ControlKind::kButton, {208, 88, 209, 25}, "Показать перекрестие и рисунок", 2},
    // The progress text.
    {"Label4", ControlKind::kLabel, {432, 96, 3, 13}, ""},
}};

// The control named `name`; the name must be one of kMainControls.
constexpr const ControlSpec& MainControl(std::string_view name) {
  for (const ControlSpec& control : kMainControls) {
    if (control.name == name) return control;
  }
  return kMainControls.front();
}

// Where a pass's outcome (PassReportText) is shown: in the progress label
// when it fits there, that is when the label, widened to the right, stays
// inside the client's right margin (as wide as the controls' left one);
// otherwise, since it names repairs or what is still wrong and would be cut
// off, in an information box the user closes. `text_width`: the text's width
// in pixels in the window's font.
constexpr bool PassOutcomeFitsLabel(int32_t text_width) {
  const int32_t room =
      kMainClientWidth - MainControl("Label4").rect.left - MainControl("Label2").rect.left;
  return text_width <= room;
}

// The crosshair window: a faint lime square with a red cross whose centre,
// kCrosshairCentre pixels right of and below its top-left, is the palette
// anchor.
inline constexpr ScreenPoint kCrosshairStart{623, 222};
inline constexpr int32_t kCrosshairSize = 2 * kCrosshairCentre + 1;
inline constexpr Rgb kCrosshairBackground{0, 255, 0};
inline constexpr Rgb kCrosshairCross{255, 0, 0};
// Opacity out of 255 where the desktop composites windows.
inline constexpr int32_t kCrosshairOpacity = 100;

// The picture window: shows the preview 1:1 at its top-left client pixel,
// which is the picture's origin, and takes the preview's size.
inline constexpr ScreenPoint kPictureWindowStart{729, 209};
inline constexpr int32_t kPictureWindowInitialWidth = 10;
inline constexpr int32_t kPictureWindowInitialHeight = 10;

// How long hiding the overlays may take before a pass gives up rather than
// click where they may still stand, and what the user is told then.
inline constexpr int32_t kOverlayHideLimitMs = 2000;
inline constexpr std::string_view kOverlaysNotHiddenMessage =
    "Перекрестие и рисунок не скрылись с экрана, поэтому рисование не начато.";

}  // namespace dotweaver::layout
