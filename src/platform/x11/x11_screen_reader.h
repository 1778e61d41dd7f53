#pragma once

#include <functional>
#include <memory>

#include "platform/screen_reader.h"

struct _XDisplay;

namespace dotweaver::platform {

// Reads the screen of the X display named by DISPLAY through its own
// connection: XGetImage on the default screen's root window, which shows
// every mapped window as it stands on the screen. A read is one round trip;
// a picture-sized rectangle (580 by 290) moves under a megabyte.
//
// Screen point (x, y) is root pixel (x + origin.x, y + origin.y), with the
// origin asked of `primary_origin` at every read (none: the root origin).
// Points off the root window are left out of the image's readable part.
class X11ScreenReader final : public ScreenReader {
 public:
  // Fails with kNoDisplay and one line when the display cannot be opened.
  static Result<std::unique_ptr<X11ScreenReader>> Open(std::function<ScreenPoint()> primary_origin);

  ~X11ScreenReader() override;
  X11ScreenReader(const X11ScreenReader&) = delete;
  X11ScreenReader& operator=(const X11ScreenReader&) = delete;

  Result<ScreenImage> ReadScreen(const ScreenRect& rect) override;

 private:
  X11ScreenReader(_XDisplay* display, std::function<ScreenPoint()> primary_origin);

  _XDisplay* display_;
  std::function<ScreenPoint()> primary_origin_;
};

}  // namespace dotweaver::platform
