#pragma once

#include <cstdint>

namespace dotweaver::platform {

// The scale Windows shows a program that is not DPI aware at on a monitor of
// `dpi` dots per inch: dpi / 96, in thousandths, rounded, at most 4000. 1000
// for 0 (a DPI that could not be read).
int32_t ScaleFromDpi(uint32_t dpi);

// The primary monitor's effective DPI, as the display settings' scale sets
// it (GetDpiForMonitor, Windows 8.1 and later); elsewhere the system's DPI
// (LOGPIXELSX of the screen). The process must be DPI aware to see more
// than 96. Under wine both are the registry's LogPixels, read first from
// "HKCU\Control Panel\Desktop", then from
// "HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts".
uint32_t PrimaryMonitorDpi();

}  // namespace dotweaver::platform
