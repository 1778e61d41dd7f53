#include "core/picture_model.h"

#include <algorithm>

#include "core/colour_reduction.h"
#include "core/picture_decoder.h"

namespace dotweaver {

Result<> ImportPicture(PictureModel& model, const std::filesystem::path& path,
                       const ImportOptions& options, const std::function<void()>& after_load) {
  BuildPalette(model.palette);

  // The decoder already brings the picture within 580 by 290 pixels, so no
  // larger picture is ever held.
  PictureLimits limits;
  limits.width = kGridColumns;
  limits.height = kGridRows;
  limits.fitting = options.fit ? PictureFitting::kFit : PictureFitting::kCrop;
  Result<Image> loaded = LoadPictureFile(path, limits);
  if (!loaded) return loaded.error();
  model.source = std::move(loaded).value();
  if (after_load) after_load();

  model.pixel_total =
      std::min(model.source.width(), kGridColumns) * std::min(model.source.height(), kGridRows);
  ReduceToPalette(model.source, options.dither, model.grid, model.preview);
  return Ok();
}

Result<> ImportPicture(PictureModel& model, const std::filesystem::path& path,
                       const std::function<void()>& after_load) {
  return ImportPicture(model, path, ImportOptions{}, after_load);
}

}  // namespace dotweaver
