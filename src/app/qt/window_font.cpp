#include "app/qt/window_font.h"

#include <QFontDatabase>
#include <QFontInfo>

#include "core/front_end/scaled_layout.h"

namespace dotweaver::app {

QFont WindowFont(DisplayScale scale) {
  const int32_t pixels = layout::ScaledLength(scale, layout::kFontPixelHeight);
  // Pixel sizes, so the layout's fixed pixel geometry fits whatever the
  // desktop's dots per inch.
  for (std::string_view family : layout::kFontFamilies) {
    QFont font{QString::fromLatin1(family.data(), static_cast<qsizetype>(family.size()))};
    font.setPixelSize(pixels);
    if (QFontInfo(font).exactMatch()) return font;
  }
  QFont sans(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
  sans.setStyleHint(QFont::SansSerif);
  sans.setPixelSize(pixels);
  return sans;
}

}  // namespace dotweaver::app
