// Feeds arbitrary bytes to the picture decoder seam, which picks PNG, JPEG,
// GIF, WebP or BMP by the first bytes (run_fuzz gives each format its own
// seed corpus). Each input is decoded from memory cropped and fitted, and
// from a file cropped: the two crops must agree, every result must lie
// within the box, and both colour reductions must give palette indices.
// The sanitizers and -malloc_limit_mb (see run_fuzz) watch for faults and
// oversized buffers.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/model/color_grid.h"
#include "core/model/colour_reduction.h"
#include "core/model/palette.h"
#include "core/picture/picture_decoder.h"
#include "memory_file.h"

namespace {

using dotweaver::Image;
using dotweaver::IsPaletteIndex;
using dotweaver::kPictureBoxHeight;
using dotweaver::kPictureBoxWidth;
using dotweaver::PictureLimits;
using dotweaver::Result;

using dotweaver::fuzzing::MemoryFile;

// Smaller than the program's own limits, so that the fuzzer spends its time
// on decoding rather than on huge flat pictures; the refusals are the same
// code.
PictureLimits Limits(dotweaver::PictureFitting fitting) {
  PictureLimits limits;
  limits.fitting = fitting;
  limits.max_pixels = 4'000'000;
  limits.max_held_bytes = 8u << 20;
  return limits;
}

void CheckReduction(const Image& image) {
  static auto grid = std::make_unique<dotweaver::ColorGrid>();
  Image preview;
  for (const bool dither : {false, true}) {
    dotweaver::ReduceToPalette(image, dither, *grid, preview);
    if (preview.width() != image.width() || preview.height() != image.height()) std::abort();
    for (int32_t x = 0; x < image.width(); ++x) {
      for (int32_t y = 0; y < image.height(); ++y) {
        const int32_t index = grid->at(x, y);
        if (!IsPaletteIndex(index)) std::abort();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static MemoryFile file;
  const PictureLimits crop = Limits(dotweaver::PictureFitting::kCrop);
  const PictureLimits fit = Limits(dotweaver::PictureFitting::kFit);

  const Result<Image> cropped = dotweaver::DecodePicture({data, size}, crop);
  file.Write(data, size);
  const Result<Image> loaded = dotweaver::LoadPictureFile(file.path, crop);
  if (cropped.ok() != loaded.ok()) std::abort();
  if (!cropped) {
    if (!(cropped.error() == loaded.error()) || cropped.error().message.empty()) std::abort();
  } else {
    if (!(*cropped == *loaded)) std::abort();
    if (cropped->width() > kPictureBoxWidth || cropped->height() > kPictureBoxHeight) std::abort();
    CheckReduction(*cropped);
  }

  const Result<Image> fitted = dotweaver::DecodePicture({data, size}, fit);
  if (fitted) {
    if (fitted->width() > kPictureBoxWidth || fitted->height() > kPictureBoxHeight) std::abort();
    // A picture that fits already is not scaled: both keep all of it.
    if (cropped && cropped->width() < kPictureBoxWidth && cropped->height() < kPictureBoxHeight &&
        !(*fitted == *cropped)) {
      std::abort();
    }
    CheckReduction(*fitted);
  } else if (fitted.error().message.empty()) {
    std::abort();
  }
  return 0;
}
