#include "core/picture/library/jpeg_decoder.h"

// jpeglib.h needs FILE and size_t declared before it.
#include <cstdio>
#include <cstdlib>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <csetjmp>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/picture/library/library_problem.h"
#include "core/picture/picture_canvas.h"

namespace dotweaver {
namespace {

constexpr size_t kInputBuffer = 64 * 1024;
// Each scan of a progressive JPEG walks the whole picture again; a file of
// thousands of tiny scans would take minutes.
constexpr int kMaxScans = 500;
constexpr char kPrematureEnd[] = "premature end of data";

// Everything a decode needs that must outlive a longjmp out of libjpeg. It
// lives in DecodeJpeg's frame, outside the protected one.
struct JpegRead {
  JpegRead(ByteSource& source_in, const PictureLimits& limits_in)
      : source(source_in), limits(limits_in), input(kInputBuffer) {}
  ~JpegRead() {
    if (created) jpeg_destroy_decompress(&decompress);
  }

  ByteSource& source;
  const PictureLimits& limits;
  jpeg_decompress_struct decompress{};
  jpeg_error_mgr errors{};
  jpeg_source_mgr source_manager{};
  jpeg_progress_mgr progress{};
  std::jmp_buf jump{};
  bool created = false;
  int library_code = -1;               // libjpeg's message code when it stopped the decode
  char message[JMSG_LENGTH_MAX] = {};  // why libjpeg stopped
  std::optional<Error> refused;        // a size beyond the limits
  std::vector<JOCTET> input;
  std::optional<PictureCanvas> canvas;
  std::vector<JSAMPLE> row;
  std::vector<Rgb> colors;
};

JpegRead& ReadOf(j_common_ptr common) { return *static_cast<JpegRead*>(common->client_data); }

// None of these callbacks may let a C++ exception into libjpeg; the ones
// that stop the decode leave by longjmp.
[[noreturn]] void Stop(JpegRead& read, const char* message) {
  std::snprintf(read.message, sizeof read.message, "%s", message);
  std::longjmp(read.jump, 1);
}

[[noreturn]] void OnError(j_common_ptr common) {
  JpegRead& read = ReadOf(common);
  read.library_code = common->err->msg_code;
  char text[JMSG_LENGTH_MAX];
  (*common->err->format_message)(common, text);
  Stop(read, text);
}

// Warnings that mean pixels are missing or wrong stop the decode; those
// about harmless oddities (extra bytes between markers, an unknown JFIF
// revision or Adobe transform, a bad colour profile) and traces are dropped.
void OnMessage(j_common_ptr common, int level) {
  if (level >= 0) return;
  switch (common->err->msg_code) {
    case JWRN_JPEG_EOF:
      Stop(ReadOf(common), kPrematureEnd);
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_BOGUS_PROGRESSION:
      OnError(common);
    default:
      return;
  }
}

void OnProgress(j_common_ptr common) {
  auto* decompress = reinterpret_cast<j_decompress_ptr>(common);
  if (decompress->input_scan_number > kMaxScans) Stop(ReadOf(common), "more than 500 scans");
}

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

boolean FillInput(j_decompress_ptr decompress) {
  JpegRead& read = ReadOf(reinterpret_cast<j_common_ptr>(decompress));
  const size_t got = read.source.Read(read.input);
  if (got == 0) Stop(read, kPrematureEnd);
  read.source_manager.next_input_byte = read.input.data();
  read.source_manager.bytes_in_buffer = got;
  return TRUE;
}

void SkipInput(j_decompress_ptr decompress, long count) {
  jpeg_source_mgr& manager = *decompress->src;
  while (count > 0) {
    if (manager.bytes_in_buffer == 0) FillInput(decompress);
    const size_t step = std::min(manager.bytes_in_buffer, static_cast<size_t>(count));
    manager.next_input_byte += step;
    manager.bytes_in_buffer -= step;
    count -= static_cast<long>(step);
  }
}

// Bytes libjpeg holds for the coefficients of a picture it keeps whole.
uint64_t CoefficientBytes(const jpeg_decompress_struct& decompress) {
  uint64_t bytes = 0;
  for (int i = 0; i < decompress.num_components; ++i) {
    const jpeg_component_info& component = decompress.comp_info[i];
    bytes +=
        uint64_t{component.width_in_blocks} * component.height_in_blocks * DCTSIZE2 * sizeof(JCOEF);
  }
  return bytes;
}

// Refuses a size beyond the limits, else starts the canvas.
bool StartPicture(JpegRead& read) {
  const jpeg_decompress_struct& d = read.decompress;
  const Result<> size = CheckPictureSize(d.image_width, d.image_height, read.limits);
  if (!size) {
    read.refused = size.error();
    return false;
  }
  const uint64_t pixels = uint64_t{d.image_width} * d.image_height;
  const uint64_t held = jpeg_has_multiple_scans(&read.decompress) ? CoefficientBytes(d) : 0;
  if (held > read.limits.max_held_bytes) {
    read.refused =
        PictureTooLarge(d.image_width, d.image_height,
                        static_cast<int64_t>(pixels * read.limits.max_held_bytes / held));
    return false;
  }
  read.canvas.emplace(static_cast<int32_t>(d.image_width), static_cast<int32_t>(d.image_height),
                      read.limits);
  return true;
}

// Converts the scanline in read.row and puts it on picture row y.
void PutScanline(JpegRead& read, int32_t y) {
  const jpeg_decompress_struct& d = read.decompress;
  const JSAMPLE* p = read.row.data();
  if (d.out_color_space == JCS_CMYK) {
    // Adobe writes the ink amounts inverted: 255 is no ink.
    const bool inverted = d.saw_Adobe_marker;
    for (Rgb& color : read.colors) {
      const int c = inverted ? p[0] : 255 - p[0];
      const int m = inverted ? p[1] : 255 - p[1];
      const int ye = inverted ? p[2] : 255 - p[2];
      const int k = inverted ? p[3] : 255 - p[3];
      color =
          Rgb{static_cast<uint8_t>((c * k + 127) / 255), static_cast<uint8_t>((m * k + 127) / 255),
              static_cast<uint8_t>((ye * k + 127) / 255)};
      p += 4;
    }
  } else {
    for (Rgb& color : read.colors) {
      color = Rgb{p[0], p[1], p[2]};
      p += 3;
    }
  }
  read.canvas->PutRow(y, 0, read.colors);
}

// The part of the decode during which libjpeg may longjmp back here. Its
// frame holds no object with a destructor, and neither does any frame
// between it and libjpeg while libjpeg runs; the work that needs such
// objects is done in functions that return before libjpeg is called again.
bool ReadPixels(JpegRead& read) {
  jpeg_decompress_struct& d = read.decompress;
  if (setjmp(read.jump) != 0) return false;

  d.err = jpeg_std_error(&read.errors);
  read.errors.error_exit = OnError;
  read.errors.emit_message = OnMessage;
  jpeg_create_decompress(&d);
  read.created = true;
  d.client_data = &read;
  read.source_manager.init_source = InitSource;
  read.source_manager.fill_input_buffer = FillInput;
  read.source_manager.skip_input_data = SkipInput;
  read.source_manager.resync_to_restart = jpeg_resync_to_restart;
  read.source_manager.term_source = TermSource;
  d.src = &read.source_manager;
  read.progress.progress_monitor = OnProgress;
  d.progress = &read.progress;

  jpeg_read_header(&d, TRUE);
  d.out_color_space =
      d.jpeg_color_space == JCS_CMYK || d.jpeg_color_space == JCS_YCCK ? JCS_CMYK : JCS_RGB;
  if (!StartPicture(read)) return false;
  jpeg_start_decompress(&d);
  read.row.resize(size_t{d.output_width} * static_cast<size_t>(d.output_components));
  read.colors.resize(d.output_width);

  const auto rows = static_cast<JDIMENSION>(read.canvas->wanted_height());
  while (d.output_scanline < rows) {
    JSAMPROW line = read.row.data();
    const auto y = static_cast<int32_t>(d.output_scanline);
    if (jpeg_read_scanlines(&d, &line, 1) != 1) Stop(read, kPrematureEnd);
    PutScanline(read, y);
  }
  // What follows the last wanted row (the rest of the data, the end marker)
  // is not read: the picture is complete.
  return true;
}

}  // namespace

Result<Image> DecodeJpeg(ByteSource& source, const PictureLimits& limits) {
  JpegRead read(source, limits);
  if (!ReadPixels(read)) {
    if (read.refused) return *read.refused;
    const jpeg_decompress_struct& d = read.decompress;
    if (read.library_code == JERR_IMAGE_TOO_BIG) {
      return PictureSideTooLong(d.image_width, d.image_height, JPEG_MAX_DIMENSION);
    }
    std::string_view problem = read.message;
    constexpr std::string_view kCorrupt = "Corrupt JPEG data: ";
    if (problem.starts_with(kCorrupt)) problem.remove_prefix(kCorrupt.size());
    return Error{ErrorCause::kJpegDamaged, "JPEG image is damaged: " + LibraryProblem(problem)};
  }
  return std::move(*read.canvas).Finish();
}

}  // namespace dotweaver
