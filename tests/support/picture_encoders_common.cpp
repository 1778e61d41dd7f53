// The picture encoders every build makes the same way, from the build's own
// EncodePng, EncodeJpeg and EncodeGif.
#include <array>
#include <stdexcept>
#include <string>

#include "support/picture_encoder_parts.h"
#include "support/picture_encoders.h"

namespace dotweaver::testing {
namespace encoder_parts {
namespace {

uint32_t Crc32(const std::vector<uint8_t>& bytes) {
  static const std::array<uint32_t, 256> kTable = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    return table;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (const uint8_t b : bytes) c = kTable[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

}  // namespace

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("cannot encode: ") + what);
}

void PutU32Be(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  PutU32Be(out, static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  PutU32Be(out, Crc32(body));
}

int ChannelsOf(int color_type) {
  switch (color_type) {
    case kPngGreyAlpha:
      return 2;
    case kPngRgb:
      return 3;
    case kPngRgba:
      return 4;
    default:
      return 1;
  }
}

}  // namespace encoder_parts

using encoder_parts::PutChunk;
using encoder_parts::PutU32Be;

std::vector<uint8_t> EncodePngRgb(const Image& image, const std::vector<uint8_t>& alpha) {
  PngPicture p;
  p.width = image.width();
  p.height = image.height();
  p.color_type = alpha.empty() ? kPngRgb : kPngRgba;
  for (size_t i = 0; i < image.pixels().size(); ++i) {
    const Rgb c = image.pixels()[i];
    p.samples.insert(p.samples.end(), {c.r, c.g, c.b});
    if (!alpha.empty()) p.samples.push_back(alpha[i]);
  }
  return EncodePng(p);
}

std::vector<uint8_t> PngClaiming(uint32_t width, uint32_t height) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutU32Be(header, width);
  PutU32Be(header, height);
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", {0x78, 0x9C, 0x03, 0x00});
  return out;
}

std::vector<uint8_t> JpegClaiming(uint16_t width, uint16_t height) {
  std::vector<uint8_t> out = EncodeJpeg(Image(8, 8));
  // The height and width follow the baseline frame marker, its length and
  // the sample precision.
  for (size_t i = 0; i + 8 < out.size(); ++i) {
    if (out[i] == 0xFF && out[i + 1] == 0xC0) {
      out[i + 5] = static_cast<uint8_t>(height >> 8);
      out[i + 6] = static_cast<uint8_t>(height);
      out[i + 7] = static_cast<uint8_t>(width >> 8);
      out[i + 8] = static_cast<uint8_t>(width);
      return out;
    }
  }
  throw std::runtime_error("no frame marker");
}

std::vector<uint8_t> GifClaiming(uint16_t width, uint16_t height) {
  GifPicture p;
  p.screen_width = p.width = 1;
  p.screen_height = p.height = 1;
  p.palette = {{0, 0, 0}, {255, 255, 255}};
  p.indices = {1};
  std::vector<uint8_t> out = EncodeGif(p);
  out[6] = static_cast<uint8_t>(width);
  out[7] = static_cast<uint8_t>(width >> 8);
  out[8] = static_cast<uint8_t>(height);
  out[9] = static_cast<uint8_t>(height >> 8);
  return out;
}

}  // namespace dotweaver::testing
