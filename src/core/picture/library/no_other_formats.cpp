// A build with no system decoders reads no formats beyond its own.
#include "core/picture/other_formats.h"

namespace dotweaver {

std::optional<Result<Image>> DecodeOtherFormat(ByteSource&, const PictureLimits&) {
  return std::nullopt;
}

}  // namespace dotweaver
