#pragma once

#include <string>

#include "core/image.h"

namespace dotweaver::plan {

// Writes `image` as an uncompressed 24-bit bottom-up BMP. Returns an empty
// string on success, else a one-line description of what went wrong.
std::string WriteBmp24(const Image& image, const std::string& path);

}  // namespace dotweaver::plan
