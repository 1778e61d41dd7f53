#pragma once

#include "core/picture/bmp/bmp_header.h"
#include "core/picture/byte_source.h"
#include "core/picture/picture_canvas.h"

namespace dotweaver {

// Fills `out` (its wanted part: the top-left crop, or the whole picture when
// fitting) from uncompressed or bit-field rows. Reads only the bytes of the
// wanted pixels, seeking over the rest of every row and over the rows
// outside. Rows that the data does not reach, and the pixels of a row cut
// short, are not put.
void DecodeBmpRows(ByteSource& source, const BmpHeader& header, PictureCanvas& out);

}  // namespace dotweaver
