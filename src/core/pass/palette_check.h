#pragma once

#include <cstdint>
#include <functional>

#include "base/result.h"
#include "core/model/editor.h"
#include "core/model/editor_colours.h"
#include "core/model/palette.h"
#include "core/pass/screen_geometry.h"
#include "platform/input_backend.h"
#include "platform/screen_reader.h"

namespace dotweaver {

// The target's pop-up palette: 14-pixel cells, the first row 196 pixels above
// the colour button.
inline constexpr int32_t kPaletteCellSize = 14;
inline constexpr int32_t kPaletteFirstRowAbove = 196;

// How long a colour selection waits for the pop-up palette to open after a
// click on the colour button, or to close after a click on a cell, and how
// often it looks meanwhile.
inline constexpr int32_t kPaletteWaitMs = 1000;
inline constexpr int32_t kPaletteWaitStepMs = 4;
// Clicks on the colour button before a selection gives up, and on a cell that
// stays open: a click the editor lost must not stop the pass or lose the
// colour, a crosshair off the button must stop it. Once the palette has been
// seen in a pass the crosshair is known to be right, so a palette that does
// not show is far likelier a lost click and is given more clicks.
inline constexpr int32_t kPaletteOpenAttempts = 3;
inline constexpr int32_t kPaletteOpenAttemptsOnceSeen = 6;
inline constexpr int32_t kCellClickAttempts = 3;

// The palette index a screen colour reduces to, channel by channel as a
// picture is reduced; colour management shifting a channel by a few units
// keeps the index.
int32_t ReducedIndex(platform::ScreenColour colour);

// What a selection looks at to tell that the palette shows: the point of
// colour `colour` (a position in the editor's order) and that of the colour
// beside it, each of which must show its own colour. Two points make a page
// that happens to show one of the colours there no palette. The colour
// beside is the next one to the right on the same line of points, or the
// one before it on the line's right end; on a line of one, the nearest other
// point (the first of the nearest); an editor of one colour has only the
// colour's own point. For the default editor: the cell and the one beside it
// in its row.
struct PaletteProbe {
  platform::ScreenPoint point;
  int32_t colour = 0;
  platform::ScreenPoint beside_point;
  int32_t beside = 0;
};
PaletteProbe ProbeOf(const Editor& editor, DisplayScale scale, platform::ScreenPoint anchor,
                     int32_t colour);

// Whether the palette shows as `probe` says: both points show colours that
// reduce to their own (EditorColours::Nearest), read at once.
Result<bool> PaletteShown(platform::ScreenReader& screen, EditorColours& colours,
                          const PaletteProbe& probe);

// Looks at the palette as PaletteShown does until it is shown (`shown`) or
// gone (!`shown`), for at most kPaletteWaitMs of the backend's pauses
// (kPaletteWaitStepMs each) after the first look. `go_on` is asked before
// every pause (the pass polls its hot keys there); false ends the wait. True
// once the palette is as wanted, false when the time is up or the wait was
// ended; an error when the screen cannot be read.
Result<bool> AwaitPalette(platform::ScreenReader& screen, platform::InputBackend& input,
                          EditorColours& colours, const PaletteProbe& probe, bool shown,
                          const std::function<bool()>& go_on);

// The error of a selection whose palette never showed where it was expected.
Error PaletteNotFoundError();
// The same for an editor whose colours are always shown.
Error ShownColoursNotFoundError();

}  // namespace dotweaver
