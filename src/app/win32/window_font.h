#pragma once

#include <windows.h>

#include "core/pass/screen_geometry.h"

namespace dotweaver::app {

// The main window's font, layout::kFontPixelHeight pixels high at `scale`
// (the desktop's; that many times as many device pixels, rounded, or as
// many fewer down to layout::kFontPixelHeight as keep every label's text
// inside the window at the scale), in the family
// ChooseWindowFontFamily picks from what the system has (the character sets
// each family is listed in). The caller owns it (DeleteObject).
HFONT CreateWindowFont(DisplayScale scale);

}  // namespace dotweaver::app
