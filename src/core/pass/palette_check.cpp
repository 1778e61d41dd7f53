#include "core/pass/palette_check.h"

#include <algorithm>
#include <optional>

#include "core/pass/pointer_actions.h"

namespace dotweaver {

namespace {

// The position (1-based) of the colour beside `colour`, as ProbeOf tells.
int32_t BesideOf(const Editor& editor, int32_t colour) {
  const EditorOffset at = editor.colours[static_cast<size_t>(colour - 1)].at;
  std::optional<size_t> right, left, nearest;
  int64_t nearest_distance = 0;
  for (size_t i = 0; i < editor.colours.size(); ++i) {
    const EditorOffset other = editor.colours[i].at;
    if (static_cast<int32_t>(i + 1) == colour || other == at) continue;
    if (other.y_thousandths == at.y_thousandths) {
      if (other.x_thousandths > at.x_thousandths &&
          (!right || other.x_thousandths < editor.colours[*right].at.x_thousandths))
        right = i;
      if (other.x_thousandths < at.x_thousandths &&
          (!left || other.x_thousandths > editor.colours[*left].at.x_thousandths))
        left = i;
    }
    const int64_t dx = int64_t{other.x_thousandths} - at.x_thousandths;
    const int64_t dy = int64_t{other.y_thousandths} - at.y_thousandths;
    if (!nearest || dx * dx + dy * dy < nearest_distance) {
      nearest = i;
      nearest_distance = dx * dx + dy * dy;
    }
  }
  const std::optional<size_t> beside = right ? right : left ? left : nearest;
  return beside ? static_cast<int32_t>(*beside + 1) : colour;
}

}  // namespace

int32_t ReducedIndex(platform::ScreenColour colour) {
  QuantizeChannel(colour.r);
  QuantizeChannel(colour.g);
  QuantizeChannel(colour.b);
  return PaletteIndexOfLevels(colour.r, colour.g, colour.b);
}

PaletteProbe ProbeOf(const Editor& editor, DisplayScale scale, platform::ScreenPoint anchor,
                     int32_t colour) {
  const int32_t beside = BesideOf(editor, colour);
  const auto at = [&](int32_t c) {
    return EditorColourAt(scale, anchor, editor.colours[static_cast<size_t>(c - 1)].at);
  };
  return PaletteProbe{at(colour), colour, at(beside), beside};
}

Result<bool> PaletteShown(platform::ScreenReader& screen, EditorColours& colours,
                          const PaletteProbe& probe) {
  // One read of the rectangle that holds both points.
  const platform::ScreenRect around{std::min(probe.point.x, probe.beside_point.x),
                                    std::min(probe.point.y, probe.beside_point.y),
                                    ScreenSum(std::max(probe.point.x, probe.beside_point.x), 1),
                                    ScreenSum(std::max(probe.point.y, probe.beside_point.y), 1)};
  Result<platform::ScreenImage> read = screen.ReadScreen(around);
  if (!read) return read.error();
  const auto shows = [&](platform::ScreenPoint p, int32_t colour) {
    const auto shown = read->at(p);
    return shown && colours.Nearest(Rgb{shown->r, shown->g, shown->b}) == colour;
  };
  return shows(probe.point, probe.colour) && shows(probe.beside_point, probe.beside);
}

Result<bool> AwaitPalette(platform::ScreenReader& screen, platform::InputBackend& input,
                          EditorColours& colours, const PaletteProbe& probe, bool shown,
                          const std::function<bool()>& go_on) {
  for (int32_t waited = 0;; waited += kPaletteWaitStepMs) {
    const Result<bool> now = PaletteShown(screen, colours, probe);
    if (!now) return now;
    if (*now == shown) return true;
    if (waited >= kPaletteWaitMs || !go_on()) return false;
    input.Pause(kPaletteWaitStepMs);
  }
}

Error PaletteNotFoundError() {
  return Error{ErrorCause::kPaletteNotFound,
               "Палитра цветов не открылась там, где стоит перекрестие: поставьте перекрестие "
               "на кнопку выбора цвета и начните рисование снова."};
}

Error ShownColoursNotFoundError() {
  return Error{ErrorCause::kPaletteNotFound,
               "Цвета редактора не видны там, где стоит перекрестие: поставьте перекрестие на "
               "один из цветов редактора и начните рисование снова."};
}

}  // namespace dotweaver
