#pragma once

// What the Windows Imaging Component's encoders make beyond the shared
// picture encoders (support/picture_encoders.h), for the Windows build's
// tests. A failure throws std::runtime_error.

#include <cstdint>
#include <vector>

#include "core/picture/image.h"

namespace dotweaver::testing {

// A TIFF of `pages` pages: the picture, then each further page black.
std::vector<uint8_t> EncodeTiff(const Image& image, int pages = 1);

}  // namespace dotweaver::testing
