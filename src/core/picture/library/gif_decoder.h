#pragma once

#include "base/result.h"
#include "core/picture/byte_source.h"
#include "core/picture/image.h"
#include "core/picture/picture_limits.h"

namespace dotweaver {

// Decodes the first frame of a GIF (giflib) from the start of `source`, a
// row at a time, interlaced or not. The picture has the logical screen's
// size; whatever the frame leaves uncovered, and its transparent colour,
// show as white (the background colour is not drawn, as in browsers). The
// frame's pixels outside the screen are dropped, and an index past the
// colour table reads as black. Decoding stops once every wanted row is in.
// Both the screen and the frame must pass CheckPictureSize. Failures:
//   kPictureTooLarge  see CheckPictureSize
//   kGifDamaged       "GIF image is damaged: <problem>", e.g. "premature end
//                     of data", "no colour table", "no picture in the file"
Result<Image> DecodeGif(ByteSource& source, const PictureLimits& limits);

}  // namespace dotweaver
