#pragma once

#include <functional>
#include <memory>

#include "platform/screen_reader.h"

namespace dotweaver::platform {

// Reads the screen through GDI: the screen's device context copied into a
// device-independent bitmap (BitBlt with CAPTUREBLT, so that layered windows
// such as overlays show as on the screen). A read of a picture-sized
// rectangle (580 by 290) moves under a megabyte.
//
// Screen point (x, y) is virtual-screen pixel (x + origin.x, y + origin.y),
// with the origin asked of `primary_origin` at every read (none: (0, 0),
// which is where Windows always puts the primary monitor). Points off the
// virtual screen are left out of the image's readable part; points inside it
// but on no monitor read as what GDI gives there, black.
class Win32ScreenReader final : public ScreenReader {
 public:
  // Fails with kScreenNotRead and one line when Windows gives no access to
  // the screen.
  static Result<std::unique_ptr<Win32ScreenReader>> Open(
      std::function<ScreenPoint()> primary_origin);

  Result<ScreenImage> ReadScreen(const ScreenRect& rect) override;

 private:
  explicit Win32ScreenReader(std::function<ScreenPoint()> primary_origin);

  std::function<ScreenPoint()> primary_origin_;
};

}  // namespace dotweaver::platform
