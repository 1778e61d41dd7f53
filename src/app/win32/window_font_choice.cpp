#include "app/win32/window_font_choice.h"

namespace dotweaver::app {

std::wstring ChooseWindowFontFamily(FontFamilyOnSystem ms_sans_serif,
                                    FontFamilyOnSystem microsoft_sans_serif,
                                    std::wstring_view system_dialog_font) {
  if (ms_sans_serif.installed && ms_sans_serif.cyrillic) return L"MS Sans Serif";
  if (microsoft_sans_serif.installed && microsoft_sans_serif.cyrillic) {
    return L"Microsoft Sans Serif";
  }
  return std::wstring(system_dialog_font);
}

}  // namespace dotweaver::app
