#pragma once

#include <optional>

#include "base/result.h"
#include "core/picture/byte_source.h"
#include "core/picture/image.h"
#include "core/picture/picture_limits.h"

namespace dotweaver {

// Pictures whose format the decoder seam has no signature of its own for
// (TIFF, HEIF, icons and whatever else), read from the start of `source` by
// the system's decoders where the build has them (the Windows Imaging
// Component). Nothing when no decoder recognises the bytes, and always in a
// build without such decoders: the file then gets the bitmap decoder's
// messages. Failures:
//   kPictureTooLarge  see CheckPictureSize
//   kPictureDamaged   "<FORMAT> image is damaged: <problem>"
std::optional<Result<Image>> DecodeOtherFormat(ByteSource& source, const PictureLimits& limits);

}  // namespace dotweaver
