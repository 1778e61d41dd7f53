#include "app/win32/window_font.h"

#include <string>

#include "app/win32/wide_text.h"
#include "app/win32/window_font_choice.h"
#include "core/front_end/scaled_layout.h"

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

// A negative height is the characters' pixel height, as the layout wants,
// whatever dots per inch the system reports.
HFONT FontOfHeight(const std::wstring& family, int height) {
  return CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_SWISS, family.c_str());
}

// Whether every label's text, set in `font`, ends inside the main window's
// client area at `scale`.
bool LabelsFit(HFONT font, DisplayScale scale) {
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  bool fit = true;
  for (const layout::ControlSpec& control : layout::kMainControls) {
    if (control.kind != layout::ControlKind::kLabel || control.text.empty()) continue;
    const std::wstring text = ToWide(control.text);
    SIZE size{};
    GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &size);
    const int room = layout::ScaledLength(scale, layout::kMainClientWidth) -
                     layout::ScaledLength(scale, control.rect.left);
    if (size.cx > room) fit = false;
  }
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  return fit;
}

}  // namespace

HFONT CreateWindowFont(DisplayScale scale) {
  const std::wstring family = ChooseWindowFontFamily(
      OnSystem(L"MS Sans Serif"), OnSystem(L"Microsoft Sans Serif"), SystemDialogFont());
  int height = layout::ScaledLength(scale, layout::kFontPixelHeight);
  HFONT font = FontOfHeight(family, height);
  if (scale == DisplayScale{}) return font;
  // Hinted glyphs grow faster than their height: a height rounded up may set
  // a label wider than the layout's widths at the scale allow.
  while (height > layout::kFontPixelHeight && !LabelsFit(font, scale)) {
    DeleteObject(font);
    font = FontOfHeight(family, --height);
  }
  return font;
}

}  // namespace dotweaver::app
