#include "core/picture_model.h"

#include <algorithm>
#include <variant>

#include "core/bmp_decoder.h"

namespace dotweaver {

std::optional<std::string> ImportPicture(PictureModel& model, const std::string& path,
                                         const std::function<void()>& after_load) {
  BuildPalette(model.palette);

  // The decoder already keeps only the top-left 580 by 290 pixels, so the
  // crop costs nothing here and no larger picture is ever held.
  BmpLoadResult loaded = LoadBmpFile(path, CropLimit{kGridColumns, kGridRows});
  if (auto* error = std::get_if<LoadError>(&loaded)) return error->message;
  model.source = std::move(std::get<Image>(loaded));
  if (after_load) after_load();

  const int32_t width = std::min(model.source.width(), kGridColumns);
  const int32_t height = std::min(model.source.height(), kGridRows);
  model.pixel_total = width * height;
  model.preview = Image(width, height);

  // Column by column, top to bottom; only the picture's own cells are written.
  for (int32_t x = 0; x < width; ++x) {
    for (int32_t y = 0; y < height; ++y) {
      Rgb c = model.source.pixel(x, y);
      QuantizeChannel(c.r);
      QuantizeChannel(c.g);
      QuantizeChannel(c.b);
      model.grid.set(x, y, PaletteIndexOfLevels(c.r, c.g, c.b));
      LevelToChannel(c.r);
      LevelToChannel(c.g);
      LevelToChannel(c.b);
      model.preview.set_pixel(x, y, c);
    }
  }
  return std::nullopt;
}

}  // namespace dotweaver
