// The decoders of a build made without the picture libraries: the format is
// recognised by its first bytes, and named in the refusal.
#include "core/picture/library/gif_decoder.h"
#include "core/picture/library/jpeg_decoder.h"
#include "core/picture/library/png_decoder.h"
#include "core/picture/library/webp_decoder.h"

namespace dotweaver {
namespace {

Error NotBuiltIn(const char* format) {
  return Error{ErrorCause::kFormatNotBuiltIn,
               std::string(format) + " pictures cannot be read by this build of Dotweaver"};
}

}  // namespace

Result<Image> DecodePng(ByteSource&, const PictureLimits&) { return NotBuiltIn("PNG"); }
Result<Image> DecodeJpeg(ByteSource&, const PictureLimits&) { return NotBuiltIn("JPEG"); }
Result<Image> DecodeGif(ByteSource&, const PictureLimits&) { return NotBuiltIn("GIF"); }
Result<Image> DecodeWebp(ByteSource&, const PictureLimits&) { return NotBuiltIn("WebP"); }

}  // namespace dotweaver
