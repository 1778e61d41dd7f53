#include "app/qt/form2.h"

#include <QPainter>

#include "core/front_end/scaled_layout.h"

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

void TForm2::FormCreate() { SetScale(scale_); }

void TForm2::SetScale(DisplayScale scale) {
  scale_ = scale;
  const int size = layout::CrosshairSizeAt(scale_);
  if (size != width() || size != height()) setFixedSize(size, size);
  update();
}

void TForm2::FormPaint() {
  QPainter painter(this);
  painter.setPen(QPen(ToQColor(layout::kCrosshairCross), 1));
  // Both end points are drawn: the arms cover the whole centre row and
  // column, edge to edge.
  const int last = layout::CrosshairSizeAt(scale_) - 1;
  const int centre = layout::CrosshairCentreAt(scale_);
  painter.drawLine(0, centre, last, centre);
  painter.drawLine(centre, 0, centre, last);
}

void TForm2::paintEvent(QPaintEvent*) { FormPaint(); }

}  // namespace dotweaver::app
