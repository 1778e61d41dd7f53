#pragma once

#include "app/overlay_window.h"

namespace dotweaver::app {

// The crosshair window: a faint lime square whose red cross the user puts on
// the target editor's colour button.
class TForm2 : public OverlayWindow {
  Q_OBJECT

 public:
  static constexpr int kInitialLeft = 623;
  static constexpr int kInitialTop = 222;
  static constexpr int kSize = 31;
  // Client pixel under the cross's centre, (15, 15).
  static constexpr int kCentre = 15;

  TForm2();

 public slots:
  void FormCreate();
  void FormPaint();

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace dotweaver::app
