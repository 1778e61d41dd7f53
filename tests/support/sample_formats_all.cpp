#include "core/picture/bmp/bmp_writer.h"
#include "support/picture_encoders.h"
#include "support/sample_formats.h"

namespace dotweaver::testing {

std::vector<std::string> SampleFormats() { return {"bmp", "png", "jpeg"}; }

std::string CompressedSampleFormat() { return "png"; }

std::vector<uint8_t> EncodeSample(const std::string& format, const Image& image) {
  if (format == "png") return EncodePngRgb(image);
  if (format == "jpeg") return EncodeJpeg(image);
  return EncodeBmp24(image);
}

}  // namespace dotweaver::testing
