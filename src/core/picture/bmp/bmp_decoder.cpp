#include "core/picture/bmp/bmp_decoder.h"

#include <array>

#include "core/picture/bmp/bmp_header.h"
#include "core/picture/bmp/bmp_rle.h"
#include "core/picture/bmp/bmp_rows.h"
#include "core/picture/byte_source.h"
#include "core/picture/picture_canvas.h"
#include "core/picture/picture_file.h"

namespace dotweaver {
namespace {

Result<Image> Decode(ByteSource& source, const PictureLimits& limits) {
  std::array<uint8_t, kBmpFileHeaderSize> file_header{};
  const size_t got = source.Read(file_header);
  if (got == 0) return Image();
  if (got < file_header.size()) return StreamReadError();

  const Result<BmpHeader> parsed = ParseBmpHeader(file_header, source);
  if (!parsed) return parsed.error();
  const BmpHeader& header = *parsed;

  // Unwritten pixels stay black (Rgb's zero value).
  PictureCanvas canvas(header.width, header.height, limits);
  if (canvas.fitting()) {
    const Result<> size = CheckPictureSize(header.width, header.height, limits);
    if (!size) return size.error();
  }
  if (canvas.wanted_width() == 0 || canvas.wanted_height() == 0) {
    return std::move(canvas).Finish();
  }
  if (header.encoding == BmpEncoding::kRle8 || header.encoding == BmpEncoding::kRle4) {
    DecodeBmpRle(source, header, canvas);
  } else {
    DecodeBmpRows(source, header, canvas);
  }
  return std::move(canvas).Finish();
}

PictureLimits Cropping(CropLimit crop) {
  PictureLimits limits;
  limits.width = crop.max_width;
  limits.height = crop.max_height;
  return limits;
}

}  // namespace

Result<Image> LoadBmpFile(const std::filesystem::path& path, CropLimit crop) {
  return DecodePictureFile(path, Cropping(crop), Decode);
}

Result<Image> DecodeBmp(std::span<const uint8_t> bytes, CropLimit crop) {
  SpanByteSource source(bytes);
  return Decode(source, Cropping(crop));
}

Result<Image> DecodeBmp(ByteSource& source, const PictureLimits& limits) {
  return Decode(source, limits);
}

}  // namespace dotweaver
