#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "base/result.h"
#include "core/model/color_grid.h"
#include "core/model/editor.h"
#include "core/model/palette.h"
#include "core/picture/image.h"

namespace dotweaver {

class EditorColours;

// The loaded picture and everything derived from it. Lives for the whole run
// of the program; ColorGrid alone is 670 KB, so keep the model on the heap.
struct PictureModel {
  PaletteTables palette;
  Image source;   // SourcePicture: the loaded picture, cropped to 580 by 290
  Image preview;  // PreviewPicture: source reduced to the 216 colours
  int32_t pixel_total = 0;
  ColorGrid grid;
  // The editor the picture was reduced to, and the next one loaded will be:
  // each grid cell holds the 1-based position of its colour in this editor's
  // order. None: the default editor, whose positions are the palette indices.
  std::shared_ptr<const Editor> editor = nullptr;
  // What reducing to an editor other than the default has found out about
  // its colours (`colours_of`), kept for the next picture reduced to the
  // same editor.
  std::shared_ptr<const Editor> colours_of = nullptr;
  std::shared_ptr<EditorColours> editor_colours = nullptr;
};

// The editor of the model's picture (the default editor when it has none).
const Editor& EditorOf(const PictureModel& model);

// How a picture is brought into the model. The defaults crop a larger
// picture to its top-left 580 by 290 pixels and reduce every pixel to the
// nearest colour.
struct ImportOptions {
  // Scale a picture larger than 580 by 290 down to fit inside, keeping its
  // proportions (area averaging, see PictureCanvas), instead of cropping it.
  bool fit = false;
  // Reduce with Floyd-Steinberg error diffusion (see ReduceToPalette).
  bool dither = false;
};

// Reduces the model's loaded picture again, to `editor`'s colours (none: the
// default editor's), and makes it the model's editor: for a pass with another
// editor than the picture was loaded with.
void ReduceModel(PictureModel& model, std::shared_ptr<const Editor> editor, bool dither);

// Loads `path`, in any format LoadPictureFile reads, into `model`, and
// reduces it to the model's editor (ReduceModel). On
// success runs `after_load` once the file has been read and before the
// picture is reduced (the main window shows the file's path there). On
// failure returns the loader's error and leaves source, preview, pixel_total
// and grid exactly as they were; the palette tables are rebuilt either way.
Result<> ImportPicture(PictureModel& model, const std::filesystem::path& path,
                       const ImportOptions& options, const std::function<void()>& after_load = {});

// The same over an encoded picture in memory (a pasted one), with the same
// limits, reduction and failure guarantees.
Result<> ImportPictureBytes(PictureModel& model, std::span<const uint8_t> bytes,
                            const ImportOptions& options,
                            const std::function<void()>& after_load = {});

// The same with the default options.
Result<> ImportPicture(PictureModel& model, const std::filesystem::path& path,
                       const std::function<void()>& after_load = {});

}  // namespace dotweaver
