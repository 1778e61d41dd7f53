#pragma once

#include <QFont>

namespace dotweaver::app {

// The main window's font: "MS Sans Serif" 11 pixels high where it is
// installed, else the desktop's sans font at the same pixel size.
QFont WindowFont();

}  // namespace dotweaver::app
