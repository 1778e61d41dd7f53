#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace dotweaver {

// A BMP file of a device-independent bitmap as a clipboard holds it (a
// BITMAPINFOHEADER or later header, its masks and colour table, then the
// pixels): the 14-byte file header that says where the pixels begin, then
// `dib` unchanged. Empty when `dib` is too short to hold the header it names.
// What the pixels are is left to the decoder, which reports any fault.
std::vector<uint8_t> BmpFileFromDib(std::span<const uint8_t> dib);

}  // namespace dotweaver
