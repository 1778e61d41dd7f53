#include "platform/portal/portal_screen_reader.h"

#include <utility>

#include "platform/desktop_errors.h"

namespace dotweaver::platform {

PortalScreenReader::PortalScreenReader(std::shared_ptr<PortalDesktop> desktop,
                                       std::function<ScreenPoint()> primary_origin)
    : desktop_(std::move(desktop)), primary_origin_(std::move(primary_origin)) {}

Result<std::unique_ptr<PortalScreenReader>> PortalScreenReader::Open(
    std::function<ScreenPoint()> primary_origin) {
  Result<std::shared_ptr<PortalDesktop>> desktop = PortalDesktop::Shared();
  if (!desktop) return desktop.error();
  return std::make_unique<PortalScreenReader>(std::move(desktop).value(),
                                              std::move(primary_origin));
}

Result<ScreenImage> PortalScreenReader::ReadScreen(const ScreenRect& rect) {
  if (!desktop_->Live()) return ScreenNotReadError();
  const ScreenPoint origin = primary_origin_ ? primary_origin_() : ScreenPoint{};
  const SharedMonitor& monitor = desktop_->monitor();
  // The monitor in screen coordinates.
  const int32_t left = monitor.position.x - origin.x;
  const int32_t top = monitor.position.y - origin.y;
  std::optional<ScreenImage> image;
  desktop_->frames().WithLatest(kFrameWait, [&](const StreamFrame& frame) {
    const ScreenRect shown{left, top, left + static_cast<int32_t>(frame.width),
                           top + static_cast<int32_t>(frame.height)};
    image.emplace(rect, shown);
    const ScreenRect& readable = image->readable();
    for (int32_t y = readable.top; y < readable.bottom; ++y) {
      for (int32_t x = readable.left; x < readable.right; ++x) {
        image->set({x, y},
                   frame.At(static_cast<uint32_t>(x - left), static_cast<uint32_t>(y - top)));
      }
    }
  });
  if (!image) return ScreenNotReadError();
  return std::move(*image);
}

}  // namespace dotweaver::platform
