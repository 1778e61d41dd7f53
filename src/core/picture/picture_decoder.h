#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "base/result.h"
#include "core/picture/image.h"
#include "core/picture/picture_limits.h"

namespace dotweaver {

// Reads a picture file of any supported format, chosen by its first bytes
// whatever its name: PNG, JPEG, GIF (first frame) and WebP through their
// libraries (the system's decoders on Windows), BMP through the program's
// own decoder, and on Windows whatever else the system's decoders recognise
// (DecodeOtherFormat). Keeps what `limits`
// asks for: the top-left part of the box (at most the box's pixels plus
// small buffers are held), or when fitting the whole picture scaled down
// into it. Failures:
//   kCannotOpen   "Cannot open file "<path>". <system description>", the
//                 path as PathForDisplay shows it; also for a directory
//   a file in none of the formats, and every BMP, gives exactly what the
//   BMP decoder gives (LoadBmpFile): an empty picture for an empty file,
//   "Stream read error" for 1 to 13 bytes, else "Bitmap image is not valid"
//   for anything that is not a bitmap; a BMP being fitted may also be
//   refused as too large
//   the other formats' failures: see DecodePng, DecodeJpeg, DecodeGif,
//   DecodeWebp and DecodeOtherFormat
Result<Image> LoadPictureFile(const std::filesystem::path& path, const PictureLimits& limits = {});

// The same over bytes in memory (the clipboard, tests, fuzzing).
Result<Image> DecodePicture(std::span<const uint8_t> bytes, const PictureLimits& limits = {});

}  // namespace dotweaver
