#include "app/qt/form3.h"

#include <QPainter>

#include "core/front_end/scaled_layout.h"

namespace dotweaver::app {

QImage ToQImage(const Image& image) {
  QImage out(image.width(), image.height(), QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const Rgb c = image.pixel(x, y);
      line[x] = qRgb(c.r, c.g, c.b);
    }
  }
  return out;
}

TForm3::TForm3(platform::InputBackend& input, const Image& preview)
    : OverlayWindow(input, layout::kPictureWindowStart), preview_(preview) {
  setObjectName(QStringLiteral("Form3"));
  setWindowTitle(QStringLiteral("Form3"));
  FormCreate();
}

void TForm3::FormCreate() {
  resize(layout::kPictureWindowInitialWidth, layout::kPictureWindowInitialHeight);
}

void TForm3::SetScale(DisplayScale scale, int32_t brush) {
  if (scale == scale_ && brush == brush_) return;
  scale_ = scale;
  brush_ = brush;
  if (isVisible()) Repaint();
}

void TForm3::FitToPicture() {
  const QSize shown(layout::PreviewLengthAt(scale_, brush_, preview_.width()),
                    layout::PreviewLengthAt(scale_, brush_, preview_.height()));
  if (size() != shown) resize(shown);
}

void TForm3::FormPaint() {
  FitToPicture();
  if (preview_.empty()) return;
  QPainter painter(this);
  painter.drawImage(0, 0, ToQImage(layout::PreviewAt(scale_, brush_, preview_)));
}

void TForm3::FormShow() { Repaint(); }

void TForm3::Repaint() {
  FitToPicture();
  repaint();
}

void TForm3::paintEvent(QPaintEvent*) { FormPaint(); }

void TForm3::showEvent(QShowEvent*) { FormShow(); }

}  // namespace dotweaver::app
