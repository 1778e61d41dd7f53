#include "core/pass/picture_check.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/model/colour_presence.h"
#include "core/model/editor_colours.h"
#include "core/pass/pointer_actions.h"

namespace dotweaver {

int32_t PictureCheck::count(PixelCheck check) const {
  return static_cast<int32_t>(std::count(pixels_.begin(), pixels_.end(), check));
}

namespace {

using platform::ScreenColour;
using platform::ScreenPoint;

bool UnderWindow(const std::optional<platform::ScreenRect>& window, ScreenPoint at) {
  return window && at.x >= window->left && at.x < window->right && at.y >= window->top &&
         at.y < window->bottom;
}

// The check of a smoothed canvas, where the device pixel nearest an editor
// pixel's centre shows it mixed with its neighbours: what that device pixel
// shows, less the neighbours' expected share, is taken for the editor
// pixel's own colour, and the pixel is right when that lies nearer its
// expected colour than any neighbour's or the blank canvas's, the colours a
// pixel drawn in the wrong place or not at all shows. Beyond the picture an
// editor pixel is taken to show what the screen shows one further out, where
// the picture does not reach.
class SmoothedCheck {
  using Colour = std::array<double, 3>;

 public:
  SmoothedCheck(const PictureModel& model, const PicturePlacement& placement,
                const platform::ScreenImage& image)
      : model_(model), placement_(placement), image_(image), colours_(EditorOf(model)) {
    blank_ = Shown(-2, -2);
  }

  PixelCheck At(int32_t x, int32_t y, const std::optional<platform::ScreenRect>& main_window) {
    const auto read_x = placement_.ReadX(x);
    const auto read_y = placement_.ReadY(y);
    const ScreenPoint at{read_x.device, read_y.device};
    if (UnderWindow(main_window, at)) return PixelCheck::kUnderMainWindow;
    const std::optional<ScreenColour> shown = image_.at(at);
    if (!shown) return PixelCheck::kOffScreen;
    // What the device pixel shows with the own editor pixel taken out, by
    // area and linearly, and the own editor pixel's share in each.
    Colour by_area{}, linear{};
    std::vector<Colour> candidates;
    for (int32_t dy = -1; dy <= 1; ++dy) {
      for (int32_t dx = -1; dx <= 1; ++dx) {
        const Colour expected = Expected(x + dx, y + dy, *shown);
        candidates.push_back(expected);
        if (dx == 0 && dy == 0) continue;
        const auto sx = static_cast<size_t>(dx + 1), sy = static_cast<size_t>(dy + 1);
        const double area = read_x.by_area[sx] * read_y.by_area[sy] / 1e6;
        const double line = read_x.linear[sx] * read_y.linear[sy] / 1e6;
        for (size_t c = 0; c < 3; ++c) {
          by_area[c] += area * expected[c];
          linear[c] += line * expected[c];
        }
      }
    }
    const double own_by_area = read_x.by_area[1] * read_y.by_area[1] / 1e6;
    const double own_linear = read_x.linear[1] * read_y.linear[1] / 1e6;
    if (blank_) candidates.push_back(Rgb3(*blank_));
    const Colour seen = Rgb3(*shown);
    // How far what shows lies from what a browser resampling anywhere
    // between by area and linearly shows with `own` in the own editor pixel.
    const auto distance = [&](const Colour& own) {
      Colour a{}, b{};
      for (size_t c = 0; c < 3; ++c) {
        a[c] = by_area[c] + own_by_area * own[c] - seen[c];
        b[c] = linear[c] + own_linear * own[c] - seen[c];
      }
      double ab = 0, bb = 0;
      for (size_t c = 0; c < 3; ++c) {
        ab += (b[c] - a[c]) * a[c];
        bb += (b[c] - a[c]) * (b[c] - a[c]);
      }
      const double t = bb > 0 ? std::clamp(-ab / bb, 0.0, 1.0) : 0.0;
      double sum = 0;
      for (size_t c = 0; c < 3; ++c) {
        const double d = a[c] + t * (b[c] - a[c]);
        sum += d * d;
      }
      return sum;
    };
    const Colour& expected = candidates[4];
    const double expected_distance = distance(expected);
    for (const Colour& candidate : candidates) {
      if (candidate != expected && distance(candidate) < expected_distance) {
        return PixelCheck::kWrong;
      }
    }
    return PixelCheck::kRight;
  }

 private:
  static Colour Rgb3(ScreenColour c) { return {double(c.r), double(c.g), double(c.b)}; }

  // What the screen shows at the centre of the editor pixel of picture pixel
  // (x, y), which may lie beyond the picture.
  std::optional<ScreenColour> Shown(int32_t x, int32_t y) const {
    return image_.at({placement_.ReadX(x).device, placement_.ReadY(y).device});
  }

  bool Inside(int32_t x, int32_t y) const {
    return x >= 0 && y >= 0 && x < model_.source.width() && y < model_.source.height();
  }

  // The colour editor pixel (x, y) should show: a picture pixel's colour, or
  // beyond the picture (or where a pixel is not drawn) what shows one editor
  // pixel further out, else `fallback`.
  Colour Expected(int32_t x, int32_t y, ScreenColour fallback) {
    if (Inside(x, y)) {
      const int32_t index = model_.grid.at(x, y);
      if (IsEditorColour(model_, index)) {
        const Rgb rgb = colours_.rgb(index);
        return {double(rgb.r), double(rgb.g), double(rgb.b)};
      }
      return Rgb3(blank_.value_or(fallback));
    }
    const auto out = [](int32_t v, int32_t size) { return v < 0 ? v - 1 : v >= size ? v + 1 : v; };
    return Rgb3(
        Shown(out(x, model_.source.width()), out(y, model_.source.height())).value_or(fallback));
  }

  const PictureModel& model_;
  const PicturePlacement& placement_;
  const platform::ScreenImage& image_;
  EditorColours colours_;
  std::optional<ScreenColour> blank_;
};

}  // namespace

Result<PictureCheck> CheckPictureOnScreen(const PictureModel& model,
                                          const PicturePlacement& placement,
                                          const std::optional<platform::ScreenRect>& main_window,
                                          platform::ScreenReader& screen) {
  const int32_t width = model.source.width();
  const int32_t height = model.source.height();
  PictureCheck check(width, height);
  EditorColours colours(EditorOf(model));
  const bool smoothed = placement.learned() && placement.smoothed();
  // A picture whose far edge wraps past the largest coordinate asks for an
  // inverted rectangle, of which nothing can be read: all of it is off the
  // screen, as it really is. A smoothed canvas is read two editor pixels
  // beyond the picture as well.
  const platform::ScreenPoint first =
      smoothed ? ScreenPoint{placement.ReadX(-2).device, placement.ReadY(-2).device}
               : placement.At(0, 0);
  const platform::ScreenPoint last =
      smoothed ? ScreenPoint{placement.ReadX(width + 1).device, placement.ReadY(height + 1).device}
               : placement.At(width - 1, height - 1);
  Result<platform::ScreenImage> image =
      screen.ReadScreen({first.x, first.y, ScreenSum(last.x, 1), ScreenSum(last.y, 1)});
  if (!image) return image.error();
  if (smoothed) {
    SmoothedCheck smoothed_check(model, placement, *image);
    for (int32_t x = 0; x < width; ++x) {
      for (int32_t y = 0; y < height; ++y) check.set(x, y, smoothed_check.At(x, y, main_window));
    }
    return check;
  }
  for (int32_t x = 0; x < width; ++x) {
    for (int32_t y = 0; y < height; ++y) {
      const platform::ScreenPoint at = placement.At(x, y);
      if (UnderWindow(main_window, at)) {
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
