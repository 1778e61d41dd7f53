#include "core/pass/picture_check.h"

#include <algorithm>

#include "core/model/editor_colours.h"
#include "core/pass/pointer_actions.h"

namespace dotweaver {

int32_t PictureCheck::count(PixelCheck check) const {
  return static_cast<int32_t>(std::count(pixels_.begin(), pixels_.end(), check));
}

Result<PictureCheck> CheckPictureOnScreen(const PictureModel& model,
                                          const PicturePlacement& placement,
                                          const std::optional<platform::ScreenRect>& main_window,
                                          platform::ScreenReader& screen) {
  const int32_t width = model.source.width();
  const int32_t height = model.source.height();
  PictureCheck check(width, height);
  EditorColours colours(EditorOf(model));
  // A picture whose far edge wraps past the largest coordinate asks for an
  // inverted rectangle, of which nothing can be read: all of it is off the
  // screen, as it really is.
  const platform::ScreenPoint first = placement.At(0, 0);
  const platform::ScreenPoint last = placement.At(width - 1, height - 1);
  Result<platform::ScreenImage> image =
      screen.ReadScreen({first.x, first.y, ScreenSum(last.x, 1), ScreenSum(last.y, 1)});
  if (!image) return image.error();
  for (int32_t x = 0; x < width; ++x) {
    for (int32_t y = 0; y < height; ++y) {
      const platform::ScreenPoint at = placement.At(x, y);
      if (main_window && at.x >= main_window->left && at.x < main_window->right &&
          at.y >= main_window->top && at.y < main_window->bottom) {
        check.set(x, y, PixelCheck::kUnderMainWindow);
        continue;
      }
      const std::optional<platform::ScreenColour> colour = image->at(at);
      if (!colour) {
        check.set(x, y, PixelCheck::kOffScreen);
      } else if (colours.Nearest(Rgb{colour->r, colour->g, colour->b}) != model.grid.at(x, y)) {
        check.set(x, y, PixelCheck::kWrong);
      }
    }
  }
  return check;
}

}  // namespace dotweaver
