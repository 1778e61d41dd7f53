#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/result.h"
#include "core/model/picture_model.h"
#include "core/pass/editor_pixel_grid.h"
#include "platform/screen_reader.h"

namespace dotweaver {

// What the screen shows at one picture pixel.
enum class PixelCheck : uint8_t {
  kRight,            // reduces to the pixel's palette index
  kWrong,            // reduces to another index
  kUnderMainWindow,  // hidden by this program's main window: not compared
  kOffScreen,        // beyond the screen's edge: not compared
};

// The check of every pixel of the model's current picture.
class PictureCheck {
 public:
  PictureCheck(int32_t width, int32_t height)
      : width_(width),
        pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), PixelCheck::kRight) {}

  PixelCheck at(int32_t x, int32_t y) const { return pixels_[Slot(x, y)]; }
  void set(int32_t x, int32_t y, PixelCheck check) { pixels_[Slot(x, y)] = check; }
  int32_t count(PixelCheck check) const;

 private:
  size_t Slot(int32_t x, int32_t y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  }

  int32_t width_;
  std::vector<PixelCheck> pixels_;
};

// Reads the screen under the picture and checks every pixel, at the point
// `placement` clicks it, against the model: right when the screen's colour
// there reduces to the pixel's colour in the model's editor
// (EditorColours::Nearest). `main_window`, when given, is the program's main
// window in screen coordinates.
Result<PictureCheck> CheckPictureOnScreen(const PictureModel& model,
                                          const PicturePlacement& placement,
                                          const std::optional<platform::ScreenRect>& main_window,
                                          platform::ScreenReader& screen);

}  // namespace dotweaver
