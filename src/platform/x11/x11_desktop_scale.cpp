#include "platform/x11/x11_desktop_scale.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/input_backend.h"

namespace dotweaver::platform {

namespace {

constexpr double kLargestScale = 4.0;

// The resource's value; empty when the database does not hold it.
std::string XftDpiOf(const char* resource_manager) {
  XrmInitialize();
  XrmDatabase database = XrmGetStringDatabase(resource_manager);
  if (database == nullptr) return {};
  char* type = nullptr;
  XrmValue value{};
  std::string text;
  if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr) {
    text.assign(value.addr, strnlen(value.addr, value.size));
  }
  XrmDestroyDatabase(database);
  return text;
}

}  // namespace

int32_t ScaleFromXftDpi(const char* resource_manager) {
  if (resource_manager == nullptr) return InputBackend::kUnscaledThousandths;
  const std::string text = XftDpiOf(resource_manager);
  if (text.empty()) return InputBackend::kUnscaledThousandths;
  char* end = nullptr;
  const double dpi = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || !(dpi > 0) || !std::isfinite(dpi)) {
    return InputBackend::kUnscaledThousandths;
  }
  const double scale = std::min(dpi / 96.0, kLargestScale);
  const auto thousandths = static_cast<int32_t>(std::lround(scale * 1000.0));
  return thousandths > 0 ? thousandths : InputBackend::kUnscaledThousandths;
}

}  // namespace dotweaver::platform
