// Placeholder until the decoder lands.
#include "core/bmp_decoder.h"

namespace dotweaver {

BmpLoadResult LoadBmpFile(const std::string&, CropLimit) { return LoadError{"Bitmap image is not valid"}; }
BmpLoadResult DecodeBmp(std::span<const uint8_t>, CropLimit) { return LoadError{"Bitmap image is not valid"}; }

}  // namespace dotweaver
