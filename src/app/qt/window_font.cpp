#include "app/qt/window_font.h"

#include <QFontDatabase>
#include <QFontInfo>

#include "core/front_end/window_layout.h"

namespace dotweaver::app {

QFont WindowFont() {
  // Pixel sizes, so the layout's fixed pixel geometry fits whatever the
  // desktop's dots per inch.
  for (std::string_view family : layout::kFontFamilies) {
    QFont font{QString::fromLatin1(family.data(), static_cast<qsizetype>(family.size()))};
    font.setPixelSize(layout::kFontPixelHeight);
    if (QFontInfo(font).exactMatch()) return font;
  }
  QFont sans(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
  sans.setStyleHint(QFont::SansSerif);
  sans.setPixelSize(layout::kFontPixelHeight);
  return sans;
}

}  // namespace dotweaver::app
