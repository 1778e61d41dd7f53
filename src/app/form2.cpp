#include "app/form2.h"

#include <QPainter>

namespace dotweaver::app {

TForm2::TForm2() : OverlayWindow(kInitialLeft, kInitialTop) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Form2"));
  QPalette lime = palette();
  lime.setColor(QPalette::Window, QColor(0, 255, 0));
  setPalette(lime);
  setAutoFillBackground(true);
  // 100 of 255 where the desktop composites; elsewhere the window stays
  // opaque and nothing else changes.
  setWindowOpacity(100.0 / 255.0);
  FormCreate();
}

void TForm2::FormCreate() { setFixedSize(kSize, kSize); }

void TForm2::FormPaint() {
  QPainter painter(this);
  painter.setPen(QPen(QColor(255, 0, 0), 1));
  // Both end points are drawn: the arms cover x = 0..30 of row 15 and
  // y = 0..30 of column 15.
  painter.drawLine(0, kCentre, kSize - 1, kCentre);
  painter.drawLine(kCentre, 0, kCentre, kSize - 1);
}

void TForm2::paintEvent(QPaintEvent*) { FormPaint(); }

}  // namespace dotweaver::app
