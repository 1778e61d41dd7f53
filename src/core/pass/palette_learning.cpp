#include "core/pass/palette_learning.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/pass/palette_grid.h"
#include "core/pass/pointer_actions.h"

namespace dotweaver {

namespace {

using platform::ScreenImage;
using platform::ScreenPoint;

Error NothingFoundError() {
  return Error{ErrorCause::kPaletteNotFound,
               "Палитра не найдена. Поставьте перекрестие на кнопку выбора цвета или на один из "
               "цветов палитры."};
}

Error NotClosedError() {
  return Error{ErrorCause::kPaletteNotFound,
               "Палитра открылась, но не закрылась ни выбором цвета, ни кнопкой выбора цвета: "
               "закройте её и попробуйте снова."};
}

platform::ScreenRect LearningArea(ScreenPoint anchor, DisplayScale scale) {
  const int32_t reach = ScaledRound(scale, kLearningReach);
  return {ScreenSum(anchor.x, -reach), ScreenSum(anchor.y, -reach), ScreenSum(anchor.x, reach + 1),
          ScreenSum(anchor.y, reach + 1)};
}

// Device offset `d` in thousandths of an editor pixel, rounded half away
// from zero.
int32_t EditorThousandths(int32_t d, DisplayScale scale) {
  const int64_t n = int64_t{d} * 1'000'000;
  const int64_t s = scale.thousandths();
  return static_cast<int32_t>(n >= 0 ? (2 * n + s) / (2 * s) : -((-2 * n + s) / (2 * s)));
}

Editor LearnedEditor(PaletteKind kind, const std::vector<FoundCell>& cells, ScreenPoint anchor,
                     DisplayScale scale) {
  Editor editor;
  editor.name = "learned";
  editor.palette = kind;
  for (const FoundCell& cell : cells) {
    const Rgb rgb{cell.colour.r, cell.colour.g, cell.colour.b};
    const bool known = std::any_of(editor.colours.begin(), editor.colours.end(),
                                   [&](const EditorColour& c) { return c.rgb == rgb; });
    if (known) continue;
    editor.colours.push_back(
        {rgb, EditorOffset{EditorThousandths(cell.centre.x - anchor.x, scale),
                           EditorThousandths(cell.centre.y - anchor.y, scale)}});
    if (editor.colours.size() == static_cast<size_t>(kLargestEditorColours)) break;
  }
  return editor;
}

// Looks every kLearningWaitStepMs, for at most kLearningWaitMs, until
// `done` answers something for a read of `area`.
template <typename T, typename Done>
Result<std::optional<T>> Watch(platform::ScreenReader& screen, platform::InputBackend& input,
                               const platform::ScreenRect& area, Done done) {
  for (int32_t waited = 0;; waited += kLearningWaitStepMs) {
    Result<ScreenImage> now = screen.ReadScreen(area);
    if (!now) return now.error();
    if (std::optional<T> answer = done(*now)) return answer;
    if (waited >= kLearningWaitMs) return std::optional<T>();
    input.Pause(kLearningWaitStepMs);
  }
}

// The screen once it has shown the same for kLearningSettledMs, or as it is
// after kLearningWaitMs.
Result<ScreenImage> AwaitSettled(platform::ScreenReader& screen, platform::InputBackend& input,
                                 const platform::ScreenRect& area) {
  Result<ScreenImage> last = screen.ReadScreen(area);
  if (!last) return last.error();
  int32_t unchanged_ms = 0;
  for (int32_t waited = 0; unchanged_ms < kLearningSettledMs && waited < kLearningWaitMs;
       waited += kLearningWaitStepMs) {
    input.Pause(kLearningWaitStepMs);
    Result<ScreenImage> now = screen.ReadScreen(area);
    if (!now) return now.error();
    unchanged_ms = *now == *last ? unchanged_ms + kLearningWaitStepMs : 0;
    last = std::move(now);
  }
  return last;
}

// The grid that appears after the click on the anchor, once the screen has
// settled; empty when none does in time.
Result<std::vector<FoundCell>> AwaitNewGrid(platform::ScreenReader& screen,
                                            platform::InputBackend& input,
                                            const platform::ScreenRect& area,
                                            const ScreenImage& before, DisplayScale scale) {
  ScreenImage last = before;
  Result<std::optional<std::vector<FoundCell>>> found = Watch<std::vector<FoundCell>>(
      screen, input, area, [&](ScreenImage& now) -> std::optional<std::vector<FoundCell>> {
        const bool settled = now == last;
        last = std::move(now);
        if (!settled || last == before) return std::nullopt;
        std::vector<FoundCell> grid = PaletteGrids(last, scale).GridNewSince(before);
        if (grid.empty()) return std::nullopt;
        return grid;
      });
  if (!found) return found.error();
  return found->value_or(std::vector<FoundCell>());
}

// Whether the pop-up left the screen in time: fewer than half its cells
// still show their colours.
Result<bool> AwaitClosed(platform::ScreenReader& screen, platform::InputBackend& input,
                         const platform::ScreenRect& area, const std::vector<FoundCell>& cells) {
  Result<std::optional<bool>> closed =
      Watch<bool>(screen, input, area, [&](const ScreenImage& now) -> std::optional<bool> {
        const auto still = std::count_if(cells.begin(), cells.end(), [&](const FoundCell& cell) {
          return now.at(cell.centre) == cell.colour;
        });
        if (2 * static_cast<size_t>(still) >= cells.size()) return std::nullopt;
        return true;
      });
  if (!closed) return closed.error();
  return closed->has_value();
}

Result<> ClosePopUp(platform::ScreenReader& screen, platform::InputBackend& input,
                    const platform::ScreenRect& area, const std::vector<FoundCell>& cells,
                    ScreenPoint anchor) {
  for (ScreenPoint click : {cells.front().centre, anchor}) {
    if (Result<> clicked = ClickAt(input, click.x, click.y); !clicked) return clicked;
    Result<bool> closed = AwaitClosed(screen, input, area, cells);
    if (!closed) return closed.error();
    if (*closed) return Ok();
  }
  return NotClosedError();
}

}  // namespace

Result<Editor> LearnPalette(platform::InputBackend& input, platform::ScreenReader& screen,
                            PassWindows& windows, ScreenPoint anchor, DisplayScale scale) {
  if (Result<> hidden = windows.HideOverlays(); !hidden) return hidden.error();
  const platform::ScreenRect area = LearningArea(anchor, scale);
  Result<ScreenImage> before = AwaitSettled(screen, input, area);
  if (!before) return before.error();

  if (std::vector<FoundCell> shown = PaletteGrids(*before, scale).GridAt(anchor); !shown.empty()) {
    return LearnedEditor(PaletteKind::kShown, shown, anchor, scale);
  }

  if (Result<> clicked = ClickAt(input, anchor.x, anchor.y); !clicked) return clicked.error();
  Result<std::vector<FoundCell>> popped = AwaitNewGrid(screen, input, area, *before, scale);
  if (!popped) return popped.error();
  if (popped->empty()) return NothingFoundError();
  if (Result<> closed = ClosePopUp(screen, input, area, *popped, anchor); !closed) {
    return closed.error();
  }
  return LearnedEditor(PaletteKind::kPopUp, *popped, anchor, scale);
}

std::string LearnedPaletteText(const Editor& editor) {
  return "Найдено цветов: " + std::to_string(editor.colours.size()) +
         (editor.palette == PaletteKind::kShown ? " (палитра всегда на экране)."
                                                : " (всплывающая палитра).");
}

}  // namespace dotweaver
