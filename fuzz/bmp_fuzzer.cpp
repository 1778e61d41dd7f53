// Feeds arbitrary bytes to the BMP decoder twice: once from memory
// (DecodeBmp) and once as a file through ImportPicture, which adds the crop
// and the colour reduction. Unless the bytes start with another format's
// signature (ImportPicture then hands them to that format's decoder), both
// must agree, the program's own BMP writer
// must give back what was read, and the sanitizers and
// -malloc_limit_mb (see run_fuzz) watch for faults and oversized buffers.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "core/model/picture_model.h"
#include "core/picture/bmp/bmp_decoder.h"
#include "core/picture/bmp/bmp_writer.h"
#include "memory_file.h"

namespace {

using dotweaver::CropLimit;
using dotweaver::Image;
using dotweaver::IsPaletteIndex;
using dotweaver::kPictureBoxHeight;
using dotweaver::kPictureBoxWidth;
using dotweaver::Result;

using dotweaver::fuzzing::MemoryFile;

// The signatures for which ImportPicture picks a decoder other than BMP's.
bool OtherFormat(const uint8_t* data, size_t size) {
  const std::string_view head(reinterpret_cast<const char*>(data), std::min<size_t>(size, 12));
  return head.starts_with("\x89PNG\r\n\x1a\n") || head.starts_with("\xFF\xD8\xFF") ||
         head.starts_with("GIF87a") || head.starts_with("GIF89a") ||
         (head.size() == 12 && head.starts_with("RIFF") && head.substr(8) == "WEBP");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static MemoryFile file;
  static auto model = std::make_unique<dotweaver::PictureModel>();

  const Result<Image> decoded = dotweaver::DecodeBmp({data, size}, CropLimit{});
  file.Write(data, size);
  const Result<> imported = dotweaver::ImportPicture(*model, file.path);
  if (OtherFormat(data, size)) return 0;

  if (!decoded) {
    if (imported || !(imported.error() == decoded.error())) std::abort();
    return 0;
  }
  const Image& image = *decoded;
  if (!imported || !(model->source == image)) std::abort();
  if (image.width() > kPictureBoxWidth || image.height() > kPictureBoxHeight) std::abort();
  // What the program writes of a picture reads back as that picture.
  if (!image.empty()) {
    const Result<Image> again = dotweaver::DecodeBmp(dotweaver::EncodeBmp24(image));
    if (!again || !(*again == image)) std::abort();
  }
  if (model->pixel_total != image.width() * image.height()) std::abort();
  for (int32_t x = 0; x < image.width(); ++x) {
    for (int32_t y = 0; y < image.height(); ++y) {
      const int32_t index = model->grid.at(x, y);
      if (!IsPaletteIndex(index)) std::abort();
    }
  }
  return 0;
}
