#include "platform/win32/desktop_scale_win32.h"

#include <windows.h>

#include <algorithm>

#include "platform/input_backend.h"

namespace dotweaver::platform {

namespace {

constexpr uint32_t kUnscaledDpi = 96;
constexpr int32_t kLargestThousandths = 4000;
// MONITOR_DPI_TYPE's MDT_EFFECTIVE_DPI, in shcore.dll.
constexpr int kEffectiveDpi = 0;
using GetMonitorDpi = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

uint32_t SystemDpi() {
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return 0;
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<uint32_t>(dpi) : 0;
}

}  // namespace

int32_t ScaleFromDpi(uint32_t dpi) {
  if (dpi == 0) return InputBackend::kUnscaledThousandths;
  const uint64_t rounded = (uint64_t{dpi} * 1000 + kUnscaledDpi / 2) / kUnscaledDpi;
  return static_cast<int32_t>(std::min<uint64_t>(rounded, kLargestThousandths));
}

uint32_t PrimaryMonitorDpi() {
  HMODULE shcore = GetModuleHandleW(L"shcore.dll");
  if (shcore == nullptr) shcore = LoadLibraryW(L"shcore.dll");
  const auto get = shcore == nullptr ? nullptr
                                     : reinterpret_cast<GetMonitorDpi>(reinterpret_cast<void (*)()>(
                                           GetProcAddress(shcore, "GetDpiForMonitor")));
  if (get != nullptr) {
    // The primary monitor is the one holding the screen origin.
    HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    UINT x = 0;
    UINT y = 0;
    if (primary != nullptr && SUCCEEDED(get(primary, kEffectiveDpi, &x, &y)) && x > 0) return x;
  }
  return SystemDpi();
}

}  // namespace dotweaver::platform
