#pragma once

#include "base/result.h"
#include "core/picture/byte_source.h"
#include "core/picture/image.h"
#include "core/picture/picture_limits.h"

namespace dotweaver {

// Decodes a PNG (libpng) from the start of `source`: every colour type and
// depth, Adam7 passes placed as they arrive, alpha and tRNS composited on
// white, 16-bit samples rounded to 8, gamma and colour profiles ignored.
// Holds a row and the kept picture. Reads no further than the last wanted
// row, except an interlaced picture, which it reads to the end. Failures:
//   kPictureTooLarge  see CheckPictureSize
//   kPngDamaged       "PNG image is damaged: <what libpng found>", e.g.
//                     "premature end of data", "CRC error"
Result<Image> DecodePng(ByteSource& source, const PictureLimits& limits);

}  // namespace dotweaver
