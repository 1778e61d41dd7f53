#include "core/picture/picture_decoder.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "core/picture/bmp/bmp_decoder.h"
#include "core/picture/byte_source.h"
#include "core/picture/library/gif_decoder.h"
#include "core/picture/library/jpeg_decoder.h"
#include "core/picture/library/png_decoder.h"
#include "core/picture/library/webp_decoder.h"
#include "core/picture/other_formats.h"
#include "core/picture/picture_file.h"

namespace dotweaver {
namespace {

// The format whose signature `head` starts with; nothing for a bitmap or a
// file of no format the seam knows.
PictureDecoder ChooseDecoder(std::span<const uint8_t> head) {
  const std::string_view text(reinterpret_cast<const char*>(head.data()), head.size());
  if (text.starts_with("\x89PNG\r\n\x1a\n")) return DecodePng;
  if (text.starts_with("\xFF\xD8\xFF")) return DecodeJpeg;
  if (text.starts_with("GIF87a") || text.starts_with("GIF89a")) return DecodeGif;
  if (text.size() >= 12 && text.starts_with("RIFF") && text.substr(8, 4) == "WEBP") {
    return DecodeWebp;
  }
  return nullptr;
}

Result<Image> Decode(ByteSource& source, const PictureLimits& limits) {
  std::array<uint8_t, 12> head{};
  const size_t got = source.Read(head);
  source.Seek(0);
  const std::span<const uint8_t> known = std::span(head).first(got);
  if (const PictureDecoder decoder = ChooseDecoder(known)) return decoder(source, limits);
  // A bitmap, an empty file or one too short for any header goes to the
  // bitmap decoder; anything else the system's decoders may know, and
  // what none of them does gets the bitmap decoder's messages.
  const bool bitmap = got >= 2 && head[0] == 'B' && head[1] == 'M';
  if (!bitmap && got == head.size()) {
    std::optional<Result<Image>> other = DecodeOtherFormat(source, limits);
    if (other) return std::move(*other);
    source.Seek(0);
  }
  return DecodeBmp(source, limits);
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
