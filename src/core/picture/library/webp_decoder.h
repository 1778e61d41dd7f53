#pragma once

#include "base/result.h"
#include "core/picture/byte_source.h"
#include "core/picture/image.h"
#include "core/picture/picture_limits.h"

namespace dotweaver {

// Decodes a WebP (libwebp), lossy or lossless, still or the first frame of
// an animation, from the start of `source`. Alpha is composited on white, and
// so is whatever the first frame leaves of the canvas. libwebp decodes from
// memory: the file is read whole, and a lossless or transparent picture is
// held whole while it decodes (4 bytes a pixel), as is the decoded frame
// when fitting (4 more); the file and those must fit in max_held_bytes.
// When cropping only the wanted part is decoded. Failures:
//   kPictureTooLarge  see CheckPictureSize; beyond max_held_bytes "picture
//                     too large: W x H pixels (at most N pixels)" with N for
//                     this kind of WebP, or "picture too large: N bytes of
//                     WebP data (at most M bytes)"
//   kWebpDamaged      "WebP image is damaged: <problem>", e.g. "premature end
//                     of data", "bitstream error"
Result<Image> DecodeWebp(ByteSource& source, const PictureLimits& limits);

}  // namespace dotweaver
