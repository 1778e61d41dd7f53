#include "app/win32/window_font.h"

#include <string>

#include "app/win32/window_font_choice.h"
#include "core/front_end/window_layout.h"

namespace dotweaver::app {
namespace {

int CALLBACK NoteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

// Whether `family` is listed in `charset` (DEFAULT_CHARSET: in any).
bool Listed(const wchar_t* family, BYTE charset) {
  LOGFONTW wanted{};
  wanted.lfCharSet = charset;
  std::wstring(family).copy(wanted.lfFaceName, LF_FACESIZE - 1);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &wanted, &NoteFound, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

FontFamilyOnSystem OnSystem(const wchar_t* family) {
  return {Listed(family, DEFAULT_CHARSET), Listed(family, RUSSIAN_CHARSET)};
}

std::wstring SystemDialogFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
    return metrics.lfMessageFont.lfFaceName;
  }
  return L"MS Shell Dlg";
}

}  // namespace

HFONT CreateWindowFont() {
  const std::wstring family = ChooseWindowFontFamily(
      OnSystem(L"MS Sans Serif"), OnSystem(L"Microsoft Sans Serif"), SystemDialogFont());
  // A negative height is the characters' pixel height, as the layout wants,
  // at any dots per inch.
  return CreateFontW(-layout::kFontPixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_SWISS, family.c_str());
}

}  // namespace dotweaver::app
