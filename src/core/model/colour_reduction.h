#pragma once

#include "core/model/color_grid.h"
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
