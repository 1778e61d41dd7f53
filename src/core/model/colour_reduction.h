#pragma once

#include "core/model/color_grid.h"
#include "core/model/editor_colours.h"
#include "core/picture/image.h"

namespace dotweaver {

// Reduces `source` (at most 580 by 290) to the 216 colours: each pixel's
// palette index goes to its cell of `grid`, the other cells are left alone,
// and `preview` becomes a picture of the source's size in the reduced
// colours.
//
// Without `dither` each channel is reduced on its own by QuantizeChannel.
// With it, Floyd-Steinberg error diffusion: rows are walked serpentine (even
// rows, counting from 0 at the top, left to right; odd rows right to left),
// each channel's value plus the error it has been handed, clamped to
// 0..255, is reduced by QuantizeChannel, and the whole-number difference is
// handed on, 7/16 to the next pixel on the row and 3/16, 5/16, 1/16 to the
// pixels behind, below and ahead on the next row. Errors are kept in
// sixteenths; a pixel takes floor((sum + 8) / 16) of its sum. A picture
// already in palette colours has no error to hand on, so dithering leaves
// it as it is.
void ReduceToPalette(const Image& source, bool dither, ColorGrid& grid, Image& preview);

}  // namespace dotweaver

namespace dotweaver {

// Reduces `source` to an editor's colours: each cell of `grid` gets the
// position (1-based, in the editor's order) of the colour its pixel reduces
// to (EditorColours::Nearest), and `preview` shows those colours. With the
// default editor's colours this is ReduceToPalette. With `dither`, the
// error diffusion of ReduceToPalette, each pixel's colour plus the errors it
// has been handed (each channel clamped to 0..255) reduced as a whole, and
// the channels' differences from the chosen colour handed on.
void ReduceToEditor(const Image& source, EditorColours& colours, bool dither, ColorGrid& grid,
                    Image& preview);

}  // namespace dotweaver
