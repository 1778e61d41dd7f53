#include "app/window_font.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace dotweaver::app {

QFont WindowFont() {
  // Pixel sizes, so the layout's fixed pixel geometry fits whatever the
  // desktop's dots per inch.
  constexpr int kPixelHeight = 11;
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(kPixelHeight);
  if (QFontInfo(font).exactMatch()) return font;
  QFont sans(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
  sans.setStyleHint(QFont::SansSerif);
  sans.setPixelSize(kPixelHeight);
  return sans;
}

}  // namespace dotweaver::app
