#include "core/picture_model.h"

#include <algorithm>
#include <array>

#include "core/bmp_decoder.h"

namespace dotweaver {

Result<> ImportPicture(PictureModel& model, const std::filesystem::path& path,
                       const std::function<void()>& after_load) {
  BuildPalette(model.palette);

  // The decoder already keeps only the top-left 580 by 290 pixels, so the
  // crop costs nothing here and no larger picture is ever held.
  Result<Image> loaded = LoadBmpFile(path, CropLimit{kGridColumns, kGridRows});
  if (!loaded) return loaded.error();
  model.source = std::move(loaded).value();
  if (after_load) after_load();

  const int32_t width = std::min(model.source.width(), kGridColumns);
  const int32_t height = std::min(model.source.height(), kGridRows);
  model.pixel_total = width * height;
  model.preview = Image(width, height);

  // Every channel value's level and reduced value, from the two conversions
  // themselves, so each pixel costs three table look-ups.
  struct Reduction {
    std::array<uint8_t, 256> level{};
    std::array<uint8_t, 256> value{};
  };
  static const Reduction reduction = [] {
    Reduction table;
    for (int v = 0; v < 256; ++v) {
      uint8_t channel = static_cast<uint8_t>(v);
      QuantizeChannel(channel);
      table.level[static_cast<size_t>(v)] = channel;
      LevelToChannel(channel);
      table.value[static_cast<size_t>(v)] = channel;
    }
    return table;
  }();

  // Row by row, following the pictures' memory; every pixel is finished on
  // its own, so the order does not change the result. Only the picture's own
  // grid cells are written.
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const Rgb c = model.source.pixel(x, y);
      model.grid.set(
          x, y,
          PaletteIndexOfLevels(reduction.level[c.r], reduction.level[c.g], reduction.level[c.b]));
      model.preview.set_pixel(x, y,
                              {reduction.value[c.r], reduction.value[c.g], reduction.value[c.b]});
    }
  }
  return Ok();
}

}  // namespace dotweaver
