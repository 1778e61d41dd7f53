#include "core/picture/library/webp_decoder.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/picture/library/on_white.h"
#include "core/picture/picture_canvas.h"

namespace dotweaver {
namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr size_t kRiffHeader = 12;  // "RIFF", the size of what follows, "WEBP"
// Enough of the file for WebPGetFeatures to find the canvas size.
constexpr size_t kFeaturesPrefix = 4096;

Error Damaged(const std::string& problem) {
  return Error{ErrorCause::kWebpDamaged, "WebP image is damaged: " + problem};
}

Error StatusError(VP8StatusCode status) {
  switch (status) {
    case VP8_STATUS_OUT_OF_MEMORY:
      return Damaged("out of memory");
    case VP8_STATUS_UNSUPPORTED_FEATURE:
      return Damaged("unsupported feature");
    case VP8_STATUS_NOT_ENOUGH_DATA:
    case VP8_STATUS_SUSPENDED:
      return Damaged("premature end of data");
    default:
      return Damaged("bitstream error");
  }
}

struct DemuxDeleter {
  void operator()(WebPDemuxer* demux) const { WebPDemuxDelete(demux); }
};

// The first frame, released with the object.
class FirstFrame {
 public:
  explicit FirstFrame(const WebPDemuxer* demux) : found_(WebPDemuxGetFrame(demux, 1, &iter_)) {}
  ~FirstFrame() {
    if (found_) WebPDemuxReleaseIterator(&iter_);
  }
  FirstFrame(const FirstFrame&) = delete;
  FirstFrame& operator=(const FirstFrame&) = delete;
  bool found() const { return found_ != 0; }
  const WebPIterator& operator*() const { return iter_; }
  const WebPIterator* operator->() const { return &iter_; }

 private:
  WebPIterator iter_{};
  int found_;
};

uint32_t Le32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

}  // namespace

Result<Image> DecodeWebp(ByteSource& source, const PictureLimits& limits) {
  // The RIFF header gives the file's length; anything after it is not WebP.
  std::vector<uint8_t> data(kRiffHeader);
  if (source.Read(data) != kRiffHeader) return Damaged("premature end of data");
  const uint64_t length = uint64_t{Le32(&data[4])} + 8;
  if (length < kRiffHeader) return Damaged("bitstream error");
  data.resize(std::min<uint64_t>(length, kFeaturesPrefix));
  const size_t prefix = kRiffHeader + source.Read(std::span(data).subspan(kRiffHeader));
  WebPBitstreamFeatures features{};
  const VP8StatusCode status = WebPGetFeatures(data.data(), prefix, &features);
  if (status != VP8_STATUS_OK) return StatusError(status);
  const Result<> size = CheckPictureSize(features.width, features.height, limits);
  if (!size) return size.error();
  if (length > limits.max_held_bytes) {
    return Error{ErrorCause::kPictureTooLarge,
                 "picture too large: " + std::to_string(length) + " bytes of WebP data (at most " +
                     std::to_string(limits.max_held_bytes) + " bytes)"};
  }
  if (prefix < data.size()) return Damaged("premature end of data");
  data.resize(length);
  if (source.Read(std::span(data).subspan(prefix)) != length - prefix) {
    return Damaged("premature end of data");
  }

  const WebPData whole{data.data(), data.size()};
  const std::unique_ptr<WebPDemuxer, DemuxDeleter> demux(WebPDemux(&whole));
  if (!demux) return Damaged("bitstream error");
  const auto width = static_cast<int32_t>(WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_WIDTH));
  const auto height = static_cast<int32_t>(WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_HEIGHT));
  const FirstFrame frame(demux.get());
  if (!frame.found()) return Damaged("no picture in the file");
  PictureCanvas canvas(width, height, limits, kWhite);

  // The part of the frame that lands in the wanted part of the canvas.
  const int32_t columns = std::min(frame->width, canvas.wanted_width() - frame->x_offset);
  const int32_t rows = std::min(frame->height, canvas.wanted_height() - frame->y_offset);
  if (columns <= 0 || rows <= 0) return std::move(canvas).Finish();

  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config)) return Damaged("unsupported library version");
  const VP8StatusCode frame_status =
      WebPGetFeatures(frame->fragment.bytes, frame->fragment.size, &config.input);
  if (frame_status != VP8_STATUS_OK) return StatusError(frame_status);
  const uint64_t frame_pixels = uint64_t(frame->width) * static_cast<uint64_t>(frame->height);
  const uint64_t bytes_per_pixel =
      (config.input.format != 1 || config.input.has_alpha ? 4 : 0) + (canvas.fitting() ? 4 : 0);
  if (length + frame_pixels * bytes_per_pixel > limits.max_held_bytes) {
    return PictureTooLarge(
        width, height, static_cast<int64_t>((limits.max_held_bytes - length) / bytes_per_pixel));
  }

  std::vector<uint8_t> rgba(static_cast<size_t>(columns) * static_cast<size_t>(rows) * 4);
  config.options.use_cropping = columns != frame->width || rows != frame->height;
  config.options.crop_left = 0;
  config.options.crop_top = 0;
  config.options.crop_width = columns;
  config.options.crop_height = rows;
  config.output.colorspace = MODE_RGBA;
  config.output.is_external_memory = 1;
  config.output.u.RGBA.rgba = rgba.data();
  config.output.u.RGBA.stride = columns * 4;
  config.output.u.RGBA.size = rgba.size();
  const VP8StatusCode decoded = WebPDecode(frame->fragment.bytes, frame->fragment.size, &config);
  WebPFreeDecBuffer(&config.output);
  if (decoded != VP8_STATUS_OK) return StatusError(decoded);

  std::vector<Rgb> colors(static_cast<size_t>(columns));
  for (int32_t r = 0; r < rows; ++r) {
    const uint8_t* p = &rgba[static_cast<size_t>(r) * static_cast<size_t>(columns) * 4];
    for (Rgb& color : colors) {
      color = OnWhite(p);
      p += 4;
    }
    canvas.PutRow(frame->y_offset + r, frame->x_offset, colors);
  }
  return std::move(canvas).Finish();
}

}  // namespace dotweaver
