#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "platform/portal/portal_desktop.h"
#include "platform/screen_reader.h"

namespace dotweaver::platform {

// The screen as the portal's stream of the shared monitor shows it, read in
// the stream's own pixel format. A compositor sends a frame only when the
// screen changes, so a read waits a little for a frame sent after it was
// asked and otherwise takes the latest: the screen has not changed since.
// Pixels beyond the shared monitor are not readable. The cursor is sent
// beside the frames, never in them.
class PortalScreenReader final : public ScreenReader {
 public:
  // `primary_origin()`: where screen (0, 0) lies in the layout's pixels.
  PortalScreenReader(std::shared_ptr<PortalDesktop> desktop,
                     std::function<ScreenPoint()> primary_origin);
  // Shares the program's portal desktop (PortalDesktop::Shared).
  static Result<std::unique_ptr<PortalScreenReader>> Open(
      std::function<ScreenPoint()> primary_origin);

  Result<ScreenImage> ReadScreen(const ScreenRect& rect) override;

  PortalDesktop& desktop() { return *desktop_; }

  // How long a read waits for a new frame.
  static constexpr std::chrono::milliseconds kFrameWait{100};

 private:
  std::shared_ptr<PortalDesktop> desktop_;
  std::function<ScreenPoint()> primary_origin_;
};

}  // namespace dotweaver::platform
