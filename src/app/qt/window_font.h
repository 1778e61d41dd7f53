#pragma once

#include <QFont>

#include "core/pass/screen_geometry.h"

namespace dotweaver::app {

// The main window's font, layout::kFontPixelHeight pixels high at `scale`
// (the desktop's; that many times as many device pixels): the first of
// layout::kFontFamilies that is installed ("MS Sans Serif", else a font with
// the metrics of the Windows interface fonts), else the desktop's sans font.
// The window's layout is fixed in pixels for the first; the desktop's usual sans (DejaVu
// Sans) sets the instruction line 779 pixels wide in a 688-pixel window.
QFont WindowFont(DisplayScale scale);

}  // namespace dotweaver::app
