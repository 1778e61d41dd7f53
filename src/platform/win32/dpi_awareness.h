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
DpiAwareness MakeProcessDpiAware();

}  // namespace dotweaver::platform
