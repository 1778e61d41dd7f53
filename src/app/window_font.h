#pragma once

#include <QFont>

namespace dotweaver::app {

// The main window's font, 11 pixels high: "MS Sans Serif" where it is
// installed, else a font with the metrics of the Windows interface fonts
// ("Arial", "Liberation Sans"), else the desktop's sans font. The window's
// layout is fixed in pixels for the first; the desktop's usual sans (DejaVu
// Sans) sets the instruction line 779 pixels wide in a 688-pixel window.
QFont WindowFont();

}  // namespace dotweaver::app
