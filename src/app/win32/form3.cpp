#include "app/win32/form3.h"

#include <vector>

#include "core/front_end/scaled_layout.h"

namespace dotweaver::app {

TForm3::TForm3(platform::InputBackend& input, const Image& preview)
    : OverlayWindow(input, layout::kPictureWindowStart, L"Form3",
                    layout::kPictureWindowInitialWidth, layout::kPictureWindowInitialHeight),
      preview_(preview) {}

void TForm3::FitToPicture() {
  const int width = layout::PreviewLengthAt(scale_, brush_, preview_.width());
  const int height = layout::PreviewLengthAt(scale_, brush_, preview_.height());
  RECT client{};
  GetClientRect(handle(), &client);
  if (client.right == width && client.bottom == height) return;
  SetWindowPos(handle(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm3::Repaint() {
  FitToPicture();
  RedrawWindow(handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void TForm3::SetScale(DisplayScale scale, int32_t brush) {
  if (scale == scale_ && brush == brush_) return;
  scale_ = scale;
  brush_ = brush;
  if (IsShown()) Repaint();
}

void TForm3::Paint(HDC dc) {
  FitToPicture();
  if (preview_.empty()) return;
  const Image shown = layout::PreviewAt(scale_, brush_, preview_);
  const int width = shown.width();
  const int height = shown.height();
  // 32-bit rows top first (a negative height), blue, green, red, unused.
  std::vector<uint32_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb c = shown.pixel(x, y);
      rows[static_cast<size_t>(y) * width + x] = (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
    }
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                    static_cast<UINT>(height), rows.data(), &info, DIB_RGB_COLORS);
}

}  // namespace dotweaver::app
