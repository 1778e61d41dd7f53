#include "platform/win32/dpi_awareness.h"

#include <windows.h>

namespace dotweaver::platform {

namespace {

// Each entry point is looked up where it first appeared, so that the program
// also starts on a Windows without it.
template <typename Function>
Function Find(const wchar_t* module, const char* name) {
  HMODULE handle = GetModuleHandleW(module);
  if (handle == nullptr) handle = LoadLibraryW(module);
  if (handle == nullptr) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(handle, name)));
}

// Windows 10 1607 and later: per-monitor contexts.
using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
using GetThreadContext = DPI_AWARENESS_CONTEXT(WINAPI*)();
using AwarenessOfContext = DPI_AWARENESS(WINAPI*)(DPI_AWARENESS_CONTEXT);
using ContextsEqual = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT, DPI_AWARENESS_CONTEXT);
// Windows 8.1 and later, in shcore.dll; the PROCESS_DPI_AWARENESS values.
using SetProcessAwareness = HRESULT(WINAPI*)(int);
using GetProcessAwareness = HRESULT(WINAPI*)(HANDLE, int*);
constexpr int kProcessPerMonitorAware = 2;
constexpr int kProcessSystemAware = 1;

DpiAwareness AwarenessInForce() {
  const auto get_context = Find<GetThreadContext>(L"user32.dll", "GetThreadDpiAwarenessContext");
  const auto awareness_of =
      Find<AwarenessOfContext>(L"user32.dll", "GetAwarenessFromDpiAwarenessContext");
  const auto equal = Find<ContextsEqual>(L"user32.dll", "AreDpiAwarenessContextsEqual");
  if (get_context != nullptr && awareness_of != nullptr && equal != nullptr) {
    const DPI_AWARENESS_CONTEXT context = get_context();
    if (equal(context, DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2))
      return DpiAwareness::kPerMonitorV2;
    switch (awareness_of(context)) {
      case DPI_AWARENESS_PER_MONITOR_AWARE:
        return DpiAwareness::kPerMonitor;
      case DPI_AWARENESS_SYSTEM_AWARE:
        return DpiAwareness::kSystem;
      default:
        return DpiAwareness::kUnaware;
    }
  }
  if (const auto get = Find<GetProcessAwareness>(L"shcore.dll", "GetProcessDpiAwareness")) {
    int awareness = 0;
    if (SUCCEEDED(get(nullptr, &awareness))) {
      if (awareness == kProcessPerMonitorAware) return DpiAwareness::kPerMonitor;
      if (awareness == kProcessSystemAware) return DpiAwareness::kSystem;
      return DpiAwareness::kUnaware;
    }
  }
  return IsProcessDPIAware() ? DpiAwareness::kSystem : DpiAwareness::kUnaware;
}

// Tries the newest way first. A refusal for access means the awareness was
// set already (by the manifest or an earlier call) and ends the chain; any
// other failure (wine 8 refuses per-monitor version 2 as an invalid value)
// goes on to the next way.
void SetAwareness() {
  if (const auto set = Find<SetContext>(L"user32.dll", "SetProcessDpiAwarenessContext")) {
    if (set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) return;
    if (GetLastError() == ERROR_ACCESS_DENIED) return;
  }
  if (const auto set = Find<SetProcessAwareness>(L"shcore.dll", "SetProcessDpiAwareness")) {
    const HRESULT result = set(kProcessPerMonitorAware);
    if (SUCCEEDED(result) || result == E_ACCESSDENIED) return;
  }
  SetProcessDPIAware();
}

}  // namespace

DpiAwareness MakeProcessDpiAware() {
  SetAwareness();
  return AwarenessInForce();
}

}  // namespace dotweaver::platform
