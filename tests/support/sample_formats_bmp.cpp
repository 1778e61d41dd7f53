#include "core/picture/bmp/bmp_writer.h"
#include "support/sample_formats.h"

namespace dotweaver::testing {

std::vector<std::string> SampleFormats() { return {"bmp"}; }

std::string CompressedSampleFormat() { return "bmp"; }

std::vector<uint8_t> EncodeSample(const std::string&, const Image& image) {
  return EncodeBmp24(image);
}

}  // namespace dotweaver::testing
