#pragma once

#include "app/win32/overlay_window.h"
#include "core/pass/screen_geometry.h"

namespace dotweaver::app {

// The crosshair window: a faint lime square whose red cross the user puts on
// the target editor's colour button. A layered window at the layout's
// opacity; where the desktop does not composite it shows opaque and nothing
// else changes. Its look and start position are in core/front_end/window_layout.h.
class TForm2 : public OverlayWindow {
 public:
  // `input` gives the primary monitor's origin; it must outlive the window.
  explicit TForm2(platform::InputBackend& input);

  // Draws the crosshair at `scale`, the passes' display scale, so that its
  // centre stays the anchor they click (layout::CrosshairCentreAt). The
  // window keeps its top-left corner.
  void SetScale(DisplayScale scale);

 protected:
  void Paint(HDC dc) override;

 private:
  DisplayScale scale_;
};

}  // namespace dotweaver::app
