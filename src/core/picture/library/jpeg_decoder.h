#pragma once

#include "base/result.h"
#include "core/picture/byte_source.h"
#include "core/picture/image.h"
#include "core/picture/picture_limits.h"

namespace dotweaver {

// Decodes a JPEG (libjpeg-turbo) from the start of `source`: greyscale, YCbCr,
// RGB, and CMYK or YCCK (Adobe's inverted form when its marker is there),
// baseline or progressive. Reads scanline by scanline and stops after the
// last wanted one; a progressive JPEG's coefficients, which libjpeg holds for
// the whole picture (2 bytes a sample), must fit in max_held_bytes; the
// rest of libjpeg's memory grows with the width alone. Failures:
//   kPictureTooLarge  see CheckPictureSize; also a side longer than libjpeg
//                     supports (65500), or a progressive picture whose
//                     coefficients exceed max_held_bytes ("at most N
//                     pixels", N for its sampling)
//   kJpegDamaged      "JPEG image is damaged: <problem>": data that ends
//                     early ("premature end of data"), corrupt entropy data,
//                     more than 500 scans, or anything libjpeg refuses
Result<Image> DecodeJpeg(ByteSource& source, const PictureLimits& limits);

}  // namespace dotweaver
