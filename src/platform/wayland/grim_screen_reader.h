#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/screen_reader.h"

namespace dotweaver::platform {

// Reads the screen of sway (a wlroots compositor) through grim, which takes
// the outputs' pixels with the compositor's screen-copy protocol. Each read
// runs `grim -t ppm -g "X,Y WxH" -` (no shell) and reads the picture from its
// output through a pipe: about 0.05 to 0.1 s a read.
//
// Screen point (x, y) is layout pixel (x + origin.x, y + origin.y), with the
// origin asked of `primary_origin` at every read. Points outside the output
// layout's bounding box, asked of sway's IPC at every read, are left out of
// the image's readable part.
class GrimScreenReader final : public ScreenReader {
 public:
  // Fails with kScreenNotRead and one line when grim is not installed or
  // sway's IPC (SWAYSOCK) cannot be reached.
  static Result<std::unique_ptr<GrimScreenReader>> Open(
      std::function<ScreenPoint()> primary_origin);

  Result<ScreenImage> ReadScreen(const ScreenRect& rect) override;

 private:
  GrimScreenReader(std::string grim, std::string sway_socket,
                   std::function<ScreenPoint()> primary_origin);

  std::string grim_;  // the program's path
  std::string sway_socket_;
  std::function<ScreenPoint()> primary_origin_;
};

}  // namespace dotweaver::platform
