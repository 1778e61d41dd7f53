#pragma once

#include "app/qt/overlay_window.h"
#include "core/pass/screen_geometry.h"

namespace dotweaver::app {

// The crosshair window: a faint lime square whose red cross the user puts on
// the target editor's colour button. Its look and start position are in
// core/front_end/window_layout.h.
class TForm2 : public OverlayWindow {
  Q_OBJECT

 public:
  // `input` gives the primary monitor's origin; it must outlive the window.
  explicit TForm2(platform::InputBackend& input);

  // Draws the crosshair at `scale`, the passes' display scale, so that its
  // centre stays the anchor they click (layout::CrosshairCentreAt).
  void SetScale(DisplayScale scale);

 public slots:
  void FormCreate();
  void FormPaint();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  DisplayScale scale_;
};

}  // namespace dotweaver::app
