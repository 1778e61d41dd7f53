#include "app/win32/form2.h"

#include "core/front_end/scaled_layout.h"

namespace dotweaver::app {
namespace {

COLORREF ToColorRef(Rgb c) { return RGB(c.r, c.g, c.b); }

}  // namespace

TForm2::TForm2(platform::InputBackend& input)
    : OverlayWindow(input, layout::kCrosshairStart, L"Form2", layout::kCrosshairSize,
                    layout::kCrosshairSize, WS_EX_LAYERED) {
  SetLayeredWindowAttributes(handle(), 0, static_cast<BYTE>(layout::kCrosshairOpacity), LWA_ALPHA);
}

void TForm2::SetScale(DisplayScale scale) {
  if (scale == scale_) return;
  scale_ = scale;
  const int size = layout::CrosshairSizeAt(scale_);
  SetWindowPos(handle(), nullptr, 0, 0, size, size, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(handle(), nullptr, FALSE);
}

void TForm2::Paint(HDC dc) {
  const int size = layout::CrosshairSizeAt(scale_);
  const int centre = layout::CrosshairCentreAt(scale_);
  const RECT whole{0, 0, size, size};
  HBRUSH background = CreateSolidBrush(ToColorRef(layout::kCrosshairBackground));
  FillRect(dc, &whole, background);
  DeleteObject(background);
  HPEN cross = CreatePen(PS_SOLID, 1, ToColorRef(layout::kCrosshairCross));
  HGDIOBJ old = SelectObject(dc, cross);
  // LineTo stops one pixel short of its end point: the arms cover the whole
  // centre row and column, edge to edge.
  MoveToEx(dc, 0, centre, nullptr);
  LineTo(dc, size, centre);
  MoveToEx(dc, centre, 0, nullptr);
  LineTo(dc, centre, size);
  SelectObject(dc, old);
  DeleteObject(cross);
}

}  // namespace dotweaver::app
