#include "core/model/picture_model.h"

#include <algorithm>

#include "core/model/colour_reduction.h"
#include "core/model/editor_colours.h"
#include "core/picture/picture_decoder.h"

namespace dotweaver {

namespace {

// The decoder already brings the picture within the box the grid covers, so
// no larger picture is ever held.
PictureLimits GridLimits(const ImportOptions& options) {
  PictureLimits limits;
  limits.fitting = options.fit ? PictureFitting::kFit : PictureFitting::kCrop;
  return limits;
}

// What follows a decode, whatever the picture came from: the model changes
// only once the picture has been read whole.
Result<> TakePicture(PictureModel& model, Result<Image> loaded, const ImportOptions& options,
                     const std::function<void()>& after_load) {
  if (!loaded) return loaded.error();
  model.source = std::move(loaded).value();
  if (after_load) after_load();

  model.pixel_total = std::min(model.source.width(), kPictureBoxWidth) *
                      std::min(model.source.height(), kPictureBoxHeight);
  ReduceModel(model, model.editor, options.dither);
  return Ok();
}

}  // namespace

const Editor& EditorOf(const PictureModel& model) {
  static const Editor default_editor = DefaultEditor();
  return model.editor ? *model.editor : default_editor;
}

void ReduceModel(PictureModel& model, std::shared_ptr<const Editor> editor, bool dither) {
  if (!editor || HasPaletteColours(*editor)) {
    ReduceToPalette(model.source, dither, model.grid, model.preview);
  } else {
    // An editor is never changed once made: the same one has the same
    // colours.
    if (editor != model.colours_of) {
      model.editor_colours = std::make_shared<EditorColours>(*editor);
      model.colours_of = editor;
    }
    ReduceToEditor(model.source, *model.editor_colours, dither, model.grid, model.preview);
  }
  model.editor = std::move(editor);
}

Result<> ImportPicture(PictureModel& model, const std::filesystem::path& path,
                       const ImportOptions& options, const std::function<void()>& after_load) {
  BuildPalette(model.palette);
  return TakePicture(model, LoadPictureFile(path, GridLimits(options)), options, after_load);
}

Result<> ImportPictureBytes(PictureModel& model, std::span<const uint8_t> bytes,
                            const ImportOptions& options, const std::function<void()>& after_load) {
  BuildPalette(model.palette);
  return TakePicture(model, DecodePicture(bytes, GridLimits(options)), options, after_load);
}

Result<> ImportPicture(PictureModel& model, const std::filesystem::path& path,
                       const std::function<void()>& after_load) {
  return ImportPicture(model, path, ImportOptions{}, after_load);
}

}  // namespace dotweaver
