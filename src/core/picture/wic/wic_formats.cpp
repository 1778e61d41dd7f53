// The decoder seam's formats in a Windows build: every one through the
// system's decoders (the Windows Imaging Component).
#include "core/picture/library/gif_decoder.h"
#include "core/picture/library/jpeg_decoder.h"
#include "core/picture/library/png_decoder.h"
#include "core/picture/library/webp_decoder.h"
#include "core/picture/other_formats.h"
#include "core/picture/wic/wic_decoder.h"

namespace dotweaver {

Result<Image> DecodePng(ByteSource& source, const PictureLimits& limits) {
  return DecodeWithWic(source, limits, GUID_ContainerFormatPng, {"PNG", ErrorCause::kPngDamaged});
}

Result<Image> DecodeJpeg(ByteSource& source, const PictureLimits& limits) {
  return DecodeWithWic(source, limits, GUID_ContainerFormatJpeg,
                       {"JPEG", ErrorCause::kJpegDamaged});
}

Result<Image> DecodeGif(ByteSource& source, const PictureLimits& limits) {
  return DecodeWithWic(source, limits, GUID_ContainerFormatGif, {"GIF", ErrorCause::kGifDamaged});
}

Result<Image> DecodeWebp(ByteSource& source, const PictureLimits& limits) {
  return DecodeWithWic(source, limits, GUID_ContainerFormatWebp,
                       {"WebP", ErrorCause::kWebpDamaged});
}

std::optional<Result<Image>> DecodeOtherFormat(ByteSource& source, const PictureLimits& limits) {
  return DecodeWithRecognisingWic(source, limits);
}

}  // namespace dotweaver
