// Writes the fuzzers' seed corpus: one small valid file of every variant the
// decoders read, named by format (*.bmp, *.png, *.jpg, *.gif, *.webp).
// Usage: make_corpus DIR

#include <png.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/picture/bmp/bmp_decoder.h"
#include "core/picture/bmp/bmp_writer.h"
#include "core/picture/picture_decoder.h"
#include "support/bmp_builder.h"
#include "support/picture_encoders.h"

namespace {

using namespace dotweaver;
using namespace dotweaver::bmp_test;

constexpr int32_t kWidth = 5;
constexpr int32_t kHeight = 3;

std::vector<Rgb> Ramp(size_t count) {
  std::vector<Rgb> colors(count);
  for (size_t i = 0; i < count; ++i) {
    const auto v = static_cast<uint8_t>(i * 255 / (count - 1));
    colors[i] = Rgb{v, static_cast<uint8_t>(255 - v), static_cast<uint8_t>(v / 2)};
  }
  return colors;
}

std::vector<uint8_t> Indexed(uint32_t header_size, uint16_t bits, int32_t height,
                             uint32_t colors_used) {
  BmpLayout layout = BmpLayout().HeaderSize(header_size).Size(kWidth, height).Bits(bits);
  layout.colors_used = colors_used;
  layout.colors = Ramp(colors_used != 0 ? colors_used : 1u << bits);
  const auto rows = PackRows(kWidth, height, bits, [bits](int32_t x, int32_t y) {
    return static_cast<uint32_t>(x * 7 + y * 3) % (1u << bits);
  });
  return BuildBmp(layout, rows);
}

std::vector<uint8_t> Direct(uint32_t header_size, uint16_t bits, int32_t height,
                            uint32_t compression, std::optional<std::array<uint32_t, 3>> masks) {
  BmpLayout layout = BmpLayout().HeaderSize(header_size).Size(kWidth, height).Bits(bits);
  layout.compression = compression;
  layout.masks = masks;
  const auto rows = PackRows(kWidth, height, bits, [](int32_t x, int32_t y) {
    return static_cast<uint32_t>(x * 0x3C1F5A7 + y * 0x51E3B29);
  });
  return BuildBmp(layout, rows);
}

// The plain 24-bit file, as the program itself writes it.
std::vector<uint8_t> Written() {
  Image image(kWidth, kHeight);
  for (int32_t y = 0; y < kHeight; ++y) {
    for (int32_t x = 0; x < kWidth; ++x) {
      const auto v = static_cast<uint32_t>(x * 0x3C1F5A7 + y * 0x51E3B29);
      image.set_pixel(x, y,
                      Rgb{static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                          static_cast<uint8_t>(v)});
    }
  }
  return EncodeBmp24(image);
}

std::vector<uint8_t> Rle(uint16_t bits) {
  BmpLayout layout = BmpLayout().Size(8, 4).Bits(bits);
  layout.compression = bits == 8 ? kBiRle8 : kBiRle4;
  layout.colors_used = 16;
  layout.colors = Ramp(16);
  // Encoded run, absolute run (odd length: padded), end of line, delta,
  // another run, end of bitmap.
  const std::vector<uint8_t> data = {3, 0x12, 0, 3, 0x01, 0x23, 0x04, 0, 0,
                                     0, 0,    2, 1, 1,    4,    0x56, 0, 1};
  return BuildBmp(layout, data);
}

// A small picture with every channel varying.
Image Varied(int32_t width, int32_t height) {
  Image image(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      image.set_pixel(x, y,
                      Rgb{static_cast<uint8_t>(x * 40 + y), static_cast<uint8_t>(y * 60 + 3),
                          static_cast<uint8_t>(x * y * 9 + 200)});
    }
  }
  return image;
}

std::vector<uint8_t> Alphas(const Image& image) {
  std::vector<uint8_t> alpha;
  for (size_t i = 0; i < image.pixels().size(); ++i) alpha.push_back(static_cast<uint8_t>(i * 37));
  return alpha;
}

testing::PngPicture Png(int color_type, int depth, bool interlaced) {
  testing::PngPicture p{kWidth + 4, kHeight + 2, color_type, depth, interlaced, {}, {}, {}};
  const int channels = color_type == PNG_COLOR_TYPE_GRAY_ALPHA  ? 2
                       : color_type == PNG_COLOR_TYPE_RGB       ? 3
                       : color_type == PNG_COLOR_TYPE_RGB_ALPHA ? 4
                                                                : 1;
  const uint32_t top = color_type == PNG_COLOR_TYPE_PALETTE ? 4 : 1u << depth;
  for (int i = 0; i < p.width * p.height * channels; ++i) {
    p.samples.push_back(static_cast<uint16_t>(static_cast<uint32_t>(i * 7919) % top));
  }
  if (color_type == PNG_COLOR_TYPE_PALETTE) {
    p.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}};
    p.palette_alpha = {255, 128, 0};
  }
  return p;
}

testing::GifPicture Gif(bool interlaced, int transparent, int32_t left) {
  testing::GifPicture p;
  p.screen_width = kWidth + 6;
  p.screen_height = kHeight + 8;
  p.left = left;
  p.width = kWidth;
  p.height = kHeight + 6;
  p.palette = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  for (int i = 0; i < p.width * p.height; ++i) p.indices.push_back(static_cast<uint8_t>(i % 4));
  p.interlaced = interlaced;
  p.transparent = transparent;
  p.local_palette = left != 0;
  p.second_frame = transparent >= 0;
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  const std::array<uint32_t, 3> k565 = {0xF800, 0x07E0, 0x001F};
  const std::array<uint32_t, 3> k101010 = {0x3FF00000, 0x000FFC00, 0x000003FF};
  const std::array<uint32_t, 3> k888 = {0x00FF0000, 0x0000FF00, 0x000000FF};
  const std::vector<std::pair<std::string, std::vector<uint8_t>>> files = {
      {"core_1bpp", Indexed(12, 1, kHeight, 0)},
      {"core_4bpp", Indexed(12, 4, kHeight, 0)},
      {"core_8bpp", Indexed(12, 8, kHeight, 0)},
      {"core_24bpp", Direct(12, 24, kHeight, kBiRgb, {})},
      {"info_1bpp", Indexed(40, 1, kHeight, 0)},
      {"info_4bpp_short_table", Indexed(40, 4, kHeight, 5)},
      {"info_8bpp", Indexed(40, 8, kHeight, 0)},
      {"info_8bpp_top_down", Indexed(40, 8, -kHeight, 0)},
      {"info_16bpp", Direct(40, 16, kHeight, kBiRgb, {})},
      {"info_16bpp_565", Direct(40, 16, kHeight, kBiBitFields, k565)},
      {"info_24bpp", Written()},
      {"info_24bpp_top_down", Direct(40, 24, -kHeight, kBiRgb, {})},
      {"info_32bpp", Direct(40, 32, kHeight, kBiRgb, {})},
      {"info_32bpp_101010", Direct(40, 32, kHeight, kBiBitFields, k101010)},
      {"v2_16bpp_565", Direct(52, 16, kHeight, kBiBitFields, k565)},
      {"v3_32bpp", Direct(56, 32, -kHeight, kBiBitFields, k888)},
      {"v4_16bpp_565", Direct(108, 16, kHeight, kBiBitFields, k565)},
      {"v5_32bpp_101010", Direct(124, 32, kHeight, kBiBitFields, k101010)},
      {"rle8", Rle(8)},
      {"rle4", Rle(4)},
      {"grey_1.png", testing::EncodePng(Png(PNG_COLOR_TYPE_GRAY, 1, false))},
      {"grey_16_interlaced.png", testing::EncodePng(Png(PNG_COLOR_TYPE_GRAY, 16, true))},
      {"grey_alpha_8.png", testing::EncodePng(Png(PNG_COLOR_TYPE_GRAY_ALPHA, 8, false))},
      {"palette_2_transparent.png", testing::EncodePng(Png(PNG_COLOR_TYPE_PALETTE, 2, false))},
      {"palette_8_interlaced.png", testing::EncodePng(Png(PNG_COLOR_TYPE_PALETTE, 8, true))},
      {"rgb_8.png", testing::EncodePngRgb(Varied(kWidth, kHeight))},
      {"rgb_16.png", testing::EncodePng(Png(PNG_COLOR_TYPE_RGB, 16, false))},
      {"rgba_8_interlaced.png", testing::EncodePng(Png(PNG_COLOR_TYPE_RGB_ALPHA, 8, true))},
      {"baseline.jpg", testing::EncodeJpeg(Varied(20, 12), {.quality = 75})},
      {"progressive.jpg",
       testing::EncodeJpeg(Varied(20, 12), {.quality = 75, .progressive = true})},
      {"grey.jpg",
       testing::EncodeJpeg(Varied(9, 9), {.quality = 75, .colours = testing::JpegColours::kGrey})},
      {"cmyk.jpg",
       testing::EncodeJpeg(Varied(9, 9), {.quality = 75, .colours = testing::JpegColours::kCmyk})},
      {"plain.gif", testing::EncodeGif(Gif(false, -1, 0))},
      {"interlaced_transparent.gif", testing::EncodeGif(Gif(true, 2, 0))},
      {"offset_local_table.gif", testing::EncodeGif(Gif(false, -1, 3))},
      {"lossless.webp", testing::EncodeWebp(Varied(kWidth, kHeight), true)},
      {"lossless_alpha.webp",
       testing::EncodeWebp(Varied(kWidth, kHeight), true, Alphas(Varied(kWidth, kHeight)))},
      {"lossy.webp", testing::EncodeWebp(Varied(16, 16), false)},
      {"lossy_alpha.webp", testing::EncodeWebp(Varied(16, 16), false, Alphas(Varied(16, 16)))},
  };
  for (const auto& [given, bytes] : files) {
    const std::string name = given.find('.') == std::string::npos ? given + ".bmp" : given;
    if (!DecodePicture(bytes)) {
      std::fprintf(stderr, "%s does not decode\n", name.c_str());
      return 1;
    }
    std::ofstream out(std::string(argv[1]) + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) return 1;
  }
  return 0;
}
