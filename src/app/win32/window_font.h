#pragma once

#include <windows.h>

namespace dotweaver::app {

// The main window's font, layout::kFontPixelHeight pixels high, in the family
// ChooseWindowFontFamily picks from what the system has (the character sets
// each family is listed in). The caller owns it (DeleteObject).
HFONT CreateWindowFont();

}  // namespace dotweaver::app
