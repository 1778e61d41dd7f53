// The picture formats this build reads, as the tests make files of them: BMP
// always, and PNG and JPEG where the picture libraries are built in and on
// Windows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/picture/image.h"

namespace dotweaver::testing {

// "bmp", then "png" and "jpeg" where the build reads them.
std::vector<std::string> SampleFormats();

// PNG where the build reads it, else BMP.
std::string CompressedSampleFormat();

// `image` as a file of `format`, one of SampleFormats().
std::vector<uint8_t> EncodeSample(const std::string& format, const Image& image);

}  // namespace dotweaver::testing
