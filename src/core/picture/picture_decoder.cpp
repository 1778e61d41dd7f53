#include "core/picture/picture_decoder.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/picture/bmp/bmp_decoder.h"
#include "core/picture/byte_source.h"
#include "core/picture/library/gif_decoder.h"
#include "core/picture/library/jpeg_decoder.h"
#include "core/picture/library/png_decoder.h"
#include "core/picture/library/webp_decoder.h"
#include "core/picture/picture_file.h"

namespace dotweaver {
namespace {

// The format whose signature `head` starts with; BMP for anything else, so
// that every other file gets the bitmap decoder's messages.
PictureDecoder ChooseDecoder(std::span<const uint8_t> head) {
  const std::string_view text(reinterpret_cast<const char*>(head.data()), head.size());
  if (text.starts_with("\x89PNG\r\n\x1a\n")) return DecodePng;
  if (text.starts_with("\xFF\xD8\xFF")) return DecodeJpeg;
  if (text.starts_with("GIF87a") || text.starts_with("GIF89a")) return DecodeGif;
  if (text.size() >= 12 && text.starts_with("RIFF") && text.substr(8, 4) == "WEBP") {
    return DecodeWebp;
  }
  return DecodeBmp;
}

Result<Image> Decode(ByteSource& source, const PictureLimits& limits) {
  std::array<uint8_t, 12> head{};
  const size_t got = source.Read(head);
  source.Seek(0);
  return ChooseDecoder(std::span(head).first(got))(source, limits);
}

}  // namespace

Result<Image> LoadPictureFile(const std::filesystem::path& path, const PictureLimits& limits) {
  return DecodePictureFile(path, limits, Decode);
}

Result<Image> DecodePicture(std::span<const uint8_t> bytes, const PictureLimits& limits) {
  SpanByteSource source(bytes);
  return Decode(source, limits);
}

}  // namespace dotweaver
