#include "app/win32/window_font.h"

#include <string>

#include "app/win32/wide_text.h"
#include "core/front_end/window_layout.h"

namespace dotweaver::app {
namespace {

int CALLBACK NoteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool Installed(const std::wstring& family) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  family.copy(wanted.lfFaceName, LF_FACESIZE - 1);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &wanted, &NoteFound, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

HFONT Create(const std::wstring& family) {
  // A negative height is the characters' pixel height, as the layout wants,
  // at any dots per inch.
  return CreateFontW(-layout::kFontPixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_SWISS, family.c_str());
}

}  // namespace

HFONT CreateWindowFont() {
  for (std::string_view family : layout::kFontFamilies) {
    const std::wstring name = ToWide(family);
    if (Installed(name)) return Create(name);
  }
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  std::wstring family = L"MS Shell Dlg";
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
    family = metrics.lfMessageFont.lfFaceName;
  }
  return Create(family);
}

}  // namespace dotweaver::app
