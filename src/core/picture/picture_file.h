#pragma once

#include <filesystem>

#include "base/result.h"
#include "core/picture/byte_source.h"
#include "core/picture/image.h"
#include "core/picture/picture_limits.h"

namespace dotweaver {

// A decoder over a byte source: one format's, or the seam that chooses one.
using PictureDecoder = Result<Image> (*)(ByteSource& source, const PictureLimits& limits);

// Opens `path` for reading as the file system names it, whatever its bytes,
// and runs `decode` over it, streaming. Failure to open (kCannotOpen):
// "Cannot open file "<path>". <system description>", the path as
// PathForDisplay shows it; also for a directory. Otherwise what `decode`
// returns.
Result<Image> DecodePictureFile(const std::filesystem::path& path, const PictureLimits& limits,
                                PictureDecoder decode);

}  // namespace dotweaver
