#pragma once

#include "app/win32/overlay_window.h"
#include "core/pass/screen_geometry.h"
#include "core/picture/image.h"

namespace dotweaver::app {

// The picture window: shows the preview picture at the passes' display scale
// (layout::PreviewAt) from its client origin, where a pass draws it, and
// takes that picture's size on every paint. Its start position and size are
// in core/front_end/window_layout.h.
class TForm3 : public OverlayWindow {
 public:
  // `preview` is the model's preview picture; it and `input`, which gives the
  // primary monitor's origin, must outlive the window.
  TForm3(platform::InputBackend& input, const Image& preview);

  // Sizes the window to the preview and paints it at once. The resize comes
  // first, because a window of size 0 by 0 gets no paint.
  void Repaint();
  // The passes' display scale and brush; repaints a shown window when they
  // change.
  void SetScale(DisplayScale scale, int32_t brush);

 protected:
  void Paint(HDC dc) override;

 private:
  void FitToPicture();

  const Image& preview_;
  DisplayScale scale_;
  int32_t brush_ = 1;
};

}  // namespace dotweaver::app
