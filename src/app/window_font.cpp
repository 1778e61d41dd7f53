#include "app/window_font.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace dotweaver::app {

QFont WindowFont() {
  // Pixel sizes, so the layout's fixed pixel geometry fits whatever the
  // desktop's dots per inch.
  constexpr int kPixelHeight = 11;
  for (const char* family : {"MS Sans Serif", "Arial", "Liberation Sans"}) {
    QFont font{QString::fromLatin1(family)};
    font.setPixelSize(kPixelHeight);
    if (QFontInfo(font).exactMatch()) return font;
  }
  QFont sans(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
  sans.setStyleHint(QFont::SansSerif);
  sans.setPixelSize(kPixelHeight);
  return sans;
}

}  // namespace dotweaver::app
