#pragma once

#include "core/picture/bmp/bmp_header.h"
#include "core/picture/byte_source.h"
#include "core/picture/picture_canvas.h"

namespace dotweaver {

// Fills `out` (its wanted part of a bottom-up picture) from RLE8 or RLE4
// data. The runs are walked in order from the first, but only pixels inside
// the wanted part are put; runs past a row's end are dropped, not wrapped. Stops
// at the end-of-bitmap escape, at the end of the data, or once a run or
// delta leaves the picture's top.
void DecodeBmpRle(ByteSource& source, const BmpHeader& header, PictureCanvas& out);

}  // namespace dotweaver
