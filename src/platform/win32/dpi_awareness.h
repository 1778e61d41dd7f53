#pragma once

namespace dotweaver::platform {

// How the process sees coordinates on monitors scaled above 100 %.
enum class DpiAwareness {
  kUnaware,       // scaled: coordinates are not physical pixels
  kSystem,        // physical pixels at the primary monitor's scale
  kPerMonitor,    // physical pixels on every monitor
  kPerMonitorV2,  // as kPerMonitor, with the system scaling window frames
};

// Makes the process DPI aware as far as this Windows allows: per monitor
// (version 2, else version 1), else system-wide, each tried only where the
// one before is missing or refused, and none once the awareness is set (the
// application manifest sets it before the program starts). Returns the
// awareness in force afterwards. Call it before the process makes its first
// window; later calls change nothing.
//
// Per monitor rather than system-wide: a system-aware program sees physical
// pixels only on monitors at the primary one's scale; on another, Windows
// stretches its windows and scales the pointer positions and screen reads
// it gets, so clicks and checks there would miss the editor's pixels. Aware
// of every monitor, the program gets device pixels everywhere and draws its
// own windows at the desktop's scale (InputBackend::DesktopScaleThousandths),
// crisp, as Windows would show them to a program that is not aware.
DpiAwareness MakeProcessDpiAware();

}  // namespace dotweaver::platform
