#include "core/picture/library/gif_decoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/picture/library/library_problem.h"
#include "core/picture/picture_canvas.h"

namespace dotweaver {
namespace {

constexpr Rgb kWhite{255, 255, 255};

Error Damaged(const std::string& problem) {
  return Error{ErrorCause::kGifDamaged, "GIF image is damaged: " + problem};
}

Error LibraryError(int code) {
  switch (code) {
    case D_GIF_ERR_READ_FAILED:
    case D_GIF_ERR_EOF_TOO_SOON:
    case D_GIF_ERR_NO_SCRN_DSCR:  // giflib's word for a screen descriptor it could not read
      return Damaged("premature end of data");
    case D_GIF_ERR_NO_COLOR_MAP:
      return Damaged("no colour table");
    default:
      const char* text = GifErrorString(code);
      return Damaged(LibraryProblem(text != nullptr ? text : ""));
  }
}

int ReadInput(GifFileType* gif, GifByteType* out, int length) {
  auto* source = static_cast<ByteSource*>(gif->UserData);
  if (length <= 0) return 0;
  return static_cast<int>(source->Read({out, static_cast<size_t>(length)}));
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int ignored = 0;
    DGifCloseFile(gif, &ignored);
  }
};
using GifFile = std::unique_ptr<GifFileType, GifCloser>;

// The frame rows in the order they are stored: top to bottom, or the four
// interlace passes (every 8th row from 0, every 8th from 4, every 4th from
// 2, every 2nd from 1).
class FrameRows {
 public:
  FrameRows(int height, bool interlaced) : height_(height), interlaced_(interlaced) { Settle(); }
  int row() const { return row_; }
  void Next() {
    row_ += interlaced_ ? kStep[pass_] : 1;
    Settle();
  }

 private:
  static constexpr int kStart[4] = {0, 4, 2, 1};
  static constexpr int kStep[4] = {8, 8, 4, 2};

  // Moves on to the next pass that has a row left.
  void Settle() {
    while (interlaced_ && row_ >= height_ && pass_ < 3) row_ = kStart[++pass_];
  }

  int height_;
  bool interlaced_;
  int pass_ = 0;
  int row_ = 0;
};

// Reads records up to the first frame's descriptor, keeping the transparent
// colour of a graphic control extension before it. False at an error or at
// the end of the file.
bool FindFirstFrame(GifFileType* gif, int& transparent, std::optional<Error>& error) {
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) {
      error = LibraryError(gif->Error);
      return false;
    }
    if (type == IMAGE_DESC_RECORD_TYPE) {
      if (DGifGetImageDesc(gif) == GIF_ERROR) {
        error = LibraryError(gif->Error);
        return false;
      }
      return true;
    }
    if (type == TERMINATE_RECORD_TYPE) {
      error = Damaged("no picture in the file");
      return false;
    }
    if (type != EXTENSION_RECORD_TYPE) continue;
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) {
      error = LibraryError(gif->Error);
      return false;
    }
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr) {
      GraphicsControlBlock control{};
      if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) {
        transparent = control.TransparentColor;
      }
    }
    while (block != nullptr) {
      if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) {
        error = LibraryError(gif->Error);
        return false;
      }
    }
  }
}

}  // namespace

Result<Image> DecodeGif(ByteSource& source, const PictureLimits& limits) {
  int open_error = 0;
  GifFile gif(DGifOpen(&source, ReadInput, &open_error));
  if (!gif) return LibraryError(open_error);
  const Result<> screen = CheckPictureSize(gif->SWidth, gif->SHeight, limits);
  if (!screen) return screen.error();

  int transparent = NO_TRANSPARENT_COLOR;
  std::optional<Error> error;
  if (!FindFirstFrame(gif.get(), transparent, error)) return *error;
  const GifImageDesc& frame = gif->Image;
  const Result<> frame_size = CheckPictureSize(frame.Width, frame.Height, limits);
  if (!frame_size) return frame_size.error();
  const ColorMapObject* map = frame.ColorMap != nullptr ? frame.ColorMap : gif->SColorMap;
  if (map == nullptr) return Damaged("no colour table");

  PictureCanvas canvas(gif->SWidth, gif->SHeight, limits, kWhite);
  std::vector<Rgb> table(256, Rgb{});
  for (int i = 0; i < std::min(map->ColorCount, 256); ++i) {
    const GifColorType& c = map->Colors[i];
    table[static_cast<size_t>(i)] = Rgb{c.Red, c.Green, c.Blue};
  }
  if (transparent >= 0 && transparent < 256) table[static_cast<size_t>(transparent)] = kWhite;

  // The frame rows that land in the wanted rows; once all are in, the rest
  // of the file is not read.
  const int first_wanted = std::max(0, -frame.Top);
  const int last_wanted = std::min(frame.Height, canvas.wanted_height() - frame.Top);
  int rows_left = std::max(0, last_wanted - first_wanted);
  if (frame.Width <= 0 || rows_left == 0) return std::move(canvas).Finish();

  std::vector<GifPixelType> line(static_cast<size_t>(frame.Width));
  std::vector<Rgb> colors(line.size());
  for (FrameRows rows(frame.Height, frame.Interlace); rows_left > 0; rows.Next()) {
    if (DGifGetLine(gif.get(), line.data(), frame.Width) == GIF_ERROR) {
      return LibraryError(gif->Error);
    }
    const int y = frame.Top + rows.row();
    if (y < 0 || y >= canvas.wanted_height()) continue;
    --rows_left;
    std::transform(line.begin(), line.end(), colors.begin(),
                   [&table](GifPixelType index) { return table[index]; });
    // Columns left of the screen are dropped here, those right of it by the canvas.
    const int skipped = std::min(frame.Width, std::max(0, -frame.Left));
    canvas.PutRow(y, frame.Left + skipped, std::span(colors).subspan(static_cast<size_t>(skipped)));
  }
  return std::move(canvas).Finish();
}

}  // namespace dotweaver
