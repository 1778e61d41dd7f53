#pragma once

#include "core/bmp_byte_source.h"
#include "core/bmp_header.h"
#include "core/image.h"

namespace dotweaver {

// Fills `out` (the top-left crop, at most header.width by header.height)
// from uncompressed or bit-field rows. Reads only the bytes of the crop's
// pixels, seeking over the rest of every row and over the rows outside the
// crop. Rows that the data does not reach, and the pixels of a row cut
// short, are left as they are.
void DecodeBmpRows(ByteSource& source, const BmpHeader& header, Image& out);

}  // namespace dotweaver
