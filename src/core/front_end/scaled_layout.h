#pragma once

#include <cstdint>

#include "core/front_end/window_layout.h"
#include "core/pass/screen_geometry.h"
#include "core/picture/image.h"

// The windows of window_layout.h at a display scale s, in device pixels:
// every 96-dpi length times s, rounded half away from zero. The main window
// follows the desktop's scale, as a desktop shows a program made for 96 dpi;
// the overlays follow the scale the passes draw at, so that they show where
// the drawing will lie.
namespace dotweaver::layout {

int32_t ScaledLength(DisplayScale scale, int32_t length);
ScreenPoint ScaledPoint(DisplayScale scale, ScreenPoint point);
ClientRect ScaledRect(DisplayScale scale, const ClientRect& rect);
// A length of `device_length` device pixels measured at `scale` (a text's
// width) in the 96-dpi pixels of the layout, rounded up, so that a text that
// overflows by a device pixel still counts as too wide.
int32_t UnscaledLength(DisplayScale scale, int32_t device_length);

// The crosshair window's cross runs along this row and column; it is the
// palette anchor (PaletteAnchorAt).
int32_t CrosshairCentreAt(DisplayScale scale);
// Width and height of the crosshair window: the centre with as many pixels
// on either side.
int32_t CrosshairSizeAt(DisplayScale scale);

// The picture window's width or height for a preview `length` pixels long
// drawn with a brush of `brush` editor pixels: round(s * brush * length).
int32_t PreviewLengthAt(DisplayScale scale, int32_t brush, int32_t length);
// What the picture window shows: `preview` with every pixel widened to the
// device pixels a pass draws it into, nearest neighbour: window pixel (X, Y)
// shows preview pixel (floor(X / (s b)), floor(Y / (s b))) for brush b, as a
// browser maps device pixels to its CSS pixels. At scale 1 with a 1-pixel
// brush, `preview` itself.
Image PreviewAt(DisplayScale scale, int32_t brush, const Image& preview);

}  // namespace dotweaver::layout
