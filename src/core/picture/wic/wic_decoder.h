#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <wincodec.h>

#include <optional>
#include <string>

#include "base/result.h"
#include "core/picture/byte_source.h"
#include "core/picture/image.h"
#include "core/picture/picture_limits.h"

namespace dotweaver {

// A picture format as the messages name it ("PNG", "TIFF") and the cause its
// damaged files are given.
struct WicFormat {
  std::string name;
  ErrorCause damaged;
};

// Decodes the picture at the start of `source` with the system's decoder of
// `container` (GUID_ContainerFormatPng etc.): the first frame (a GIF's
// first frame on its logical screen, a TIFF's first page), alpha
// composited on white, and whatever a GIF's frame leaves uncovered white.
// The file is held whole in memory while it decodes, and must fit in
// limits.max_held_bytes; the size is checked from the frame's header before
// any pixel is decoded. Works whether or not the calling thread has COM.
// Failures:
//   kFormatNotBuiltIn  "<FORMAT> pictures cannot be read: this system has no
//                      decoder for them"
//   kPictureTooLarge   see CheckPictureSize; "picture too large: N bytes of
//                      <FORMAT> data (at most M bytes)"
//   format.damaged     "<FORMAT> image is damaged: <problem>" (WicProblem)
Result<Image> DecodeWithWic(ByteSource& source, const PictureLimits& limits, const GUID& container,
                            const WicFormat& format);

// The same with whichever of the system's decoders recognises the start of
// `source` by its own signature, the bitmap decoder excepted; nothing when
// none does.
std::optional<Result<Image>> DecodeWithRecognisingWic(ByteSource& source,
                                                      const PictureLimits& limits);

// The name messages give pictures of `container`: "PNG", "TIFF", "HEIF" and
// so on, "picture" for a container it does not know.
std::string WicFormatName(const GUID& container);

}  // namespace dotweaver
