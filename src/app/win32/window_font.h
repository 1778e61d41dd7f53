#pragma once

#include <windows.h>

namespace dotweaver::app {

// The main window's font, layout::kFontPixelHeight pixels high: the first of
// layout::kFontFamilies that is installed, else the system's interface font
// at that height. The caller owns it (DeleteObject).
HFONT CreateWindowFont();

}  // namespace dotweaver::app
