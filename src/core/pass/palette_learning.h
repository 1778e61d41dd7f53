#pragma once

#include <cstdint>
#include <string>

#include "base/result.h"
#include "core/model/editor.h"
#include "core/pass/pass_windows.h"
#include "core/pass/screen_geometry.h"
#include "platform/input_backend.h"
#include "platform/screen_reader.h"

// Learning an editor's palette from the screen, with the crosshair on the
// editor's colour button or on one of the colours of a palette that is always
// on the screen.
namespace dotweaver {

// How far around the anchor the palette is looked for, in editor pixels each
// way (the default pop-up reaches 203 up and 245 right of its button).
inline constexpr int32_t kLearningReach = 384;
// How long the learning waits for a pop-up palette to open after the click on
// the anchor, and to close again, and how often it looks meanwhile.
inline constexpr int32_t kLearningWaitMs = 2000;
inline constexpr int32_t kLearningWaitStepMs = 50;
// How long the screen must show the same before the learning reads it: the
// program under the overlays just hidden paints their area again a moment
// later, and until then the screen shows what the window system left there.
inline constexpr int32_t kLearningSettledMs = 200;

// Learns the palette around `anchor` (the crosshair's centre, device pixels)
// at `scale`:
// 1. Hides the overlays (they stay hidden, as after a pass) and reads the
//    screen within kLearningReach of the anchor once it has shown the same
//    for kLearningSettledMs (for at most kLearningWaitMs).
// 2. When the anchor lies on a cell of a grid (see PaletteGrids), that grid is
//    a palette always shown (kShown), and nothing is clicked.
// 3. Otherwise clicks the anchor and looks until a grid has appeared there
//    and two reads in a row agree (a palette still fading in or sliding open
//    does not count), for at most kLearningWaitMs: a pop-up palette (kPopUp).
//    It is closed again as a pass closes it: a click on its first colour,
//    which most editors answer by taking the colour and closing the pop-up;
//    when it stays open, a second click on the anchor, which closes those
//    whose button opens and closes the palette in turn. So the editor's
//    colour is the first one learned afterwards.
// The editor's colours are the grid's cells in reading order (by rows from
// the top, each from the left), the first cell of each colour only, at most
// kLargestEditorColours of them; each is clicked at its cell's centre, held
// relative to the anchor in editor pixels (device pixels / scale), so that a
// pass at the same scale clicks that very device pixel. Its brush is 1 and it
// has no pause of its own.
// Fails with kPaletteNotFound when no palette is found, or a pop-up does not
// close again; with the error of the overlays, the screen or the pointer when
// they fail.
Result<Editor> LearnPalette(platform::InputBackend& input, platform::ScreenReader& screen,
                            PassWindows& windows, platform::ScreenPoint anchor, DisplayScale scale);

// What was learned, for the user: "Найдено цветов: 26 (палитра всегда на
// экране)." or "... (всплывающая палитра).".
std::string LearnedPaletteText(const Editor& editor);

}  // namespace dotweaver
