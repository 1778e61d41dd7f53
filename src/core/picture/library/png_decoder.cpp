#include "core/picture/library/png_decoder.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/picture/library/library_problem.h"
#include "core/picture/library/on_white.h"
#include "core/picture/picture_canvas.h"

namespace dotweaver {
namespace {

// Ancillary chunks (profiles, text) are not needed; this bounds what libpng
// allocates for one of them.
constexpr png_alloc_size_t kChunkMemory = 4u << 20;

// Everything a decode needs that must outlive a longjmp out of libpng. It
// lives in DecodePng's frame, outside the protected one.
struct PngRead {
  PngRead(ByteSource& source_in, const PictureLimits& limits_in)
      : source(source_in), limits(limits_in) {}
  ~PngRead() { png_destroy_read_struct(&png, &info, nullptr); }

  ByteSource& source;
  const PictureLimits& limits;
  png_structp png = nullptr;
  png_infop info = nullptr;
  char message[160] = {};        // why libpng stopped
  std::optional<Error> refused;  // a size beyond the limits
  std::optional<PictureCanvas> canvas;
  std::vector<png_byte> row;  // one row as RGBA, 8 bits a sample
  std::vector<Rgb> colors;
};

// Neither callback may let a C++ exception into libpng; both leave by
// png_longjmp or return.
void OnError(png_structp png, png_const_charp message) {
  auto* read = static_cast<PngRead*>(png_get_error_ptr(png));
  std::snprintf(read->message, sizeof read->message, "%s", message);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnRead(png_structp png, png_bytep data, size_t length) {
  auto* read = static_cast<PngRead*>(png_get_io_ptr(png));
  if (read->source.Read({data, length}) != length) png_error(png, "premature end of data");
}

// Starts the canvas once the header is known; false when the size is refused.
bool StartPicture(PngRead& read, png_uint_32 width, png_uint_32 height) {
  const Result<> size = CheckPictureSize(width, height, read.limits);
  if (!size) {
    read.refused = size.error();
    return false;
  }
  read.canvas.emplace(static_cast<int32_t>(width), static_cast<int32_t>(height), read.limits);
  read.row.resize(static_cast<size_t>(width) * 4);
  read.colors.resize(width);
  return true;
}

// Puts the `count` pixels of read.row, which are picture columns first,
// first + step, ..., on picture row y.
void PutPixels(PngRead& read, int32_t y, uint32_t count, int32_t first, int32_t step) {
  for (uint32_t i = 0; i < count; ++i) read.colors[i] = OnWhite(&read.row[4 * size_t{i}]);
  if (step == 1) {
    read.canvas->PutRow(y, first, std::span(read.colors).first(count));
    return;
  }
  for (uint32_t i = 0; i < count; ++i) {
    read.canvas->Put(first + static_cast<int32_t>(i) * step, y, read.colors[i]);
  }
}

// The part of the decode during which libpng may longjmp back here. Its
// frame holds no object with a destructor, and neither does any frame
// between it and libpng while libpng runs; the work that needs such objects
// is done in functions that return before libpng is called again.
bool ReadPixels(PngRead& read) {
  if (setjmp(png_jmpbuf(read.png)) != 0) return false;

  png_set_read_fn(read.png, &read, OnRead);
  // libpng's own size limits would read as damage; CheckPictureSize states them.
  png_set_user_limits(read.png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
  png_set_chunk_malloc_max(read.png, kChunkMemory);
  png_read_info(read.png, read.info);
  const png_uint_32 width = png_get_image_width(read.png, read.info);
  const png_uint_32 height = png_get_image_height(read.png, read.info);
  const bool interlaced = png_get_interlace_type(read.png, read.info) != PNG_INTERLACE_NONE;
  if (!StartPicture(read, width, height)) return false;

  // Every kind of pixel becomes RGBA with 8 bits a sample. Without
  // interlace handling each Adam7 pass reads as the small picture it is.
  png_set_expand(read.png);
  png_set_scale_16(read.png);
  png_set_gray_to_rgb(read.png);
  png_set_add_alpha(read.png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(read.png, read.info);
  if (png_get_rowbytes(read.png, read.info) != read.row.size()) {
    png_error(read.png, "unsupported pixel format");
  }

  const int32_t wanted_height = read.canvas->wanted_height();
  const int passes = interlaced ? PNG_INTERLACE_ADAM7_PASSES : 1;
  int last_pass = 0;
  for (int pass = 0; pass < passes; ++pass) {
    if (!interlaced || (PNG_PASS_COLS(width, pass) != 0 && PNG_PASS_ROWS(height, pass) != 0)) {
      last_pass = pass;
    }
  }
  for (int pass = 0; pass < passes; ++pass) {
    const png_uint_32 columns = interlaced ? PNG_PASS_COLS(width, pass) : width;
    const png_uint_32 rows = interlaced ? PNG_PASS_ROWS(height, pass) : height;
    if (columns == 0 || rows == 0) continue;  // libpng skips empty passes too
    for (png_uint_32 r = 0; r < rows; ++r) {
      const auto y = static_cast<int32_t>(interlaced ? PNG_ROW_FROM_PASS_ROW(r, pass) : r);
      // Past the wanted rows, only an earlier pass's rows are still needed.
      if (pass == last_pass && y >= wanted_height) return true;
      png_read_row(read.png, read.row.data(), nullptr);
      PutPixels(read, y, columns, interlaced ? PNG_COL_FROM_PASS_COL(0, pass) : 0,
                interlaced ? 1 << PNG_PASS_COL_SHIFT(pass) : 1);
    }
  }
  // Every row was read: the end checks the image data's checksums.
  png_read_end(read.png, nullptr);
  return true;
}

}  // namespace

Result<Image> DecodePng(ByteSource& source, const PictureLimits& limits) {
  PngRead read(source, limits);
  read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read, OnError, OnWarning);
  if (read.png != nullptr) read.info = png_create_info_struct(read.png);
  if (read.info == nullptr)
    return Error{ErrorCause::kPngDamaged, "PNG image is damaged: out of memory"};
  if (!ReadPixels(read)) {
    if (read.refused) return *read.refused;
    return Error{ErrorCause::kPngDamaged, "PNG image is damaged: " + LibraryProblem(read.message)};
  }
  return std::move(*read.canvas).Finish();
}

}  // namespace dotweaver
