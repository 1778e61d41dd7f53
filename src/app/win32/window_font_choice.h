#pragma once

#include <string>
#include <string_view>

namespace dotweaver::app {

// What the system has of one font family.
struct FontFamilyOnSystem {
  bool installed = false;
  bool cyrillic = false;  // has the Russian character set's letters
};

// The family the main window's texts are set in: "MS Sans Serif", the
// bitmap font the layout was measured with, where it has Cyrillic letters
// (it has them only on a system whose non-Unicode locale is Cyrillic; else
// Russian texts would show as "?"); else "Microsoft Sans Serif", its
// TrueType twin, where it has them; else `system_dialog_font`.
std::wstring ChooseWindowFontFamily(FontFamilyOnSystem ms_sans_serif,
                                    FontFamilyOnSystem microsoft_sans_serif,
                                    std::wstring_view system_dialog_font);

}  // namespace dotweaver::app
