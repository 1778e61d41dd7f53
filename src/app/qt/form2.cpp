#include "app/qt/form2.h"

#include <QPainter>

#include "core/front_end/window_layout.h"

namespace dotweaver::app {
namespace {

QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

}  // namespace

TForm2::TForm2(platform::InputBackend& input) : OverlayWindow(input, layout::kCrosshairStart) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Form2"));
  QPalette background = palette();
  background.setColor(QPalette::Window, ToQColor(layout::kCrosshairBackground));
  setPalette(background);
  setAutoFillBackground(true);
  // Where the desktop composites; elsewhere the window stays opaque and
  // nothing else changes.
  setWindowOpacity(layout::kCrosshairOpacity / 255.0);
  FormCreate();
}

void TForm2::FormCreate() { setFixedSize(layout::kCrosshairSize, layout::kCrosshairSize); }

void TForm2::FormPaint() {
  QPainter painter(this);
  painter.setPen(QPen(ToQColor(layout::kCrosshairCross), 1));
  // Both end points are drawn: the arms cover the whole centre row and
  // column, edge to edge.
  const int last = layout::kCrosshairSize - 1;
  painter.drawLine(0, kCrosshairCentre, last, kCrosshairCentre);
  painter.drawLine(kCrosshairCentre, 0, kCrosshairCentre, last);
}

void TForm2::paintEvent(QPaintEvent*) { FormPaint(); }

}  // namespace dotweaver::app
