#include "core/picture/picture_decoder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/picture/bmp/bmp_writer.h"
#include "core/picture/library/on_white.h"
#include "support/picture_encoders.h"
#include "support/pictures.h"
#include "support/printers.h"
#include "support/temp_files.h"

namespace dotweaver {
namespace {

using testing::EncodeGif;
using testing::EncodeJpeg;
using testing::EncodePng;
using testing::EncodePngRgb;
using testing::EncodeWebp;
using testing::GifPicture;
using testing::JpegColours;
using testing::JpegOptions;
using testing::PngPicture;
using testing::SolidImage;

PictureLimits Fitting() {
  PictureLimits limits;
  limits.fitting = PictureFitting::kFit;
  return limits;
}

Image Decoded(const std::vector<uint8_t>& bytes, const PictureLimits& limits = {}) {
  Result<Image> result = DecodePicture(bytes, limits);
  if (!result) {
    ADD_FAILURE() << "unexpected error: " << result.error().message;
    return Image();
  }
  return std::move(result).value();
}

std::optional<Error> ErrorOf(const std::vector<uint8_t>& bytes, const PictureLimits& limits = {}) {
  const Result<Image> result = DecodePicture(bytes, limits);
  if (result) return std::nullopt;
  return result.error();
}

// The largest difference of any channel of any pixel; sizes must agree.
int MaxDifference(const Image& a, const Image& b) {
  if (a.width() != b.width() || a.height() != b.height()) return 1000;
  int most = 0;
  for (size_t i = 0; i < a.pixels().size(); ++i) {
    const Rgb p = a.pixels()[i];
    const Rgb q = b.pixels()[i];
    most = std::max({most, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
  }
  return most;
}

// ---------------------------------------------------------------------------
// Every PNG colour type and depth, plain and interlaced, against the
// picture it was made from composited on white.

// 11 by 9: every Adam7 pass has pixels, and rows of odd bit lengths pad.
constexpr int32_t kW = 11;
constexpr int32_t kH = 9;

uint8_t Value(int32_t x, int32_t y) { return static_cast<uint8_t>((x * 37 + y * 71) % 256); }
uint8_t Alpha(int32_t x, int32_t y) {
  constexpr uint8_t kAlphas[] = {0, 255, 128, 77};
  return kAlphas[(x + 2 * y) % 4];
}

struct PngCase {
  const char* name;
  int color_type;
  int bit_depth;
  bool interlaced = false;
};

class PngFormatTest : public ::testing::TestWithParam<PngCase> {};

TEST_P(PngFormatTest, DecodesToThePictureOnWhite) {
  const PngCase& c = GetParam();
  PngPicture png{kW, kH, c.color_type, c.bit_depth, c.interlaced, {}, {}, {}};
  const int scale = c.bit_depth == 16 ? 257 : 1;
  const std::vector<Rgb> table = {{200, 10, 30}, {0, 0, 0}, {255, 255, 255}, {12, 99, 250}};
  Image expected(kW, kH);
  for (int32_t y = 0; y < kH; ++y) {
    for (int32_t x = 0; x < kW; ++x) {
      const uint8_t v = c.bit_depth == 1 ? ((x + y) % 2 == 0 ? 0 : 255) : Value(x, y);
      const uint8_t a = Alpha(x, y);
      Rgb pixel;
      auto put = [&](std::initializer_list<int> samples) {
        for (const int s : samples) png.samples.push_back(static_cast<uint16_t>(s));
      };
      switch (c.color_type) {
        case PNG_COLOR_TYPE_GRAY:
          put({c.bit_depth == 1 ? v / 255 : v * scale});
          pixel = Rgb{v, v, v};
          break;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
          put({v * scale, a * scale});
          pixel = OnWhite(v, v, v, a);
          break;
        case PNG_COLOR_TYPE_PALETTE: {
          const int index = (x + y) % (c.bit_depth == 1 ? 2 : 4);
          put({index});
          const Rgb t = table[static_cast<size_t>(index)];
          // The last entry is half transparent through tRNS.
          pixel = index == 3 ? OnWhite(t.r, t.g, t.b, 128) : t;
          break;
        }
        case PNG_COLOR_TYPE_RGB:
          put({v * scale, (255 - v) * scale, Value(y, x) * scale});
          pixel = Rgb{v, static_cast<uint8_t>(255 - v), Value(y, x)};
          break;
        default:
          put({v * scale, (255 - v) * scale, Value(y, x) * scale, a * scale});
          pixel = OnWhite(v, static_cast<uint8_t>(255 - v), Value(y, x), a);
      }
      expected.set_pixel(x, y, pixel);
    }
  }
  if (c.color_type == PNG_COLOR_TYPE_PALETTE) {
    png.palette.assign(table.begin(), table.begin() + (c.bit_depth == 1 ? 2 : 4));
    if (c.bit_depth != 1) png.palette_alpha = {255, 255, 255, 128};
  }
  EXPECT_EQ(Decoded(EncodePng(png)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, PngFormatTest,
    ::testing::Values(PngCase{"grey_1", PNG_COLOR_TYPE_GRAY, 1},
                      PngCase{"grey_8", PNG_COLOR_TYPE_GRAY, 8},
                      PngCase{"grey_16", PNG_COLOR_TYPE_GRAY, 16},
                      PngCase{"grey_alpha_8", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
                      PngCase{"grey_alpha_16", PNG_COLOR_TYPE_GRAY_ALPHA, 16},
                      PngCase{"palette_1", PNG_COLOR_TYPE_PALETTE, 1},
                      PngCase{"palette_8_transparent", PNG_COLOR_TYPE_PALETTE, 8},
                      PngCase{"rgb_8", PNG_COLOR_TYPE_RGB, 8},
                      PngCase{"rgb_16", PNG_COLOR_TYPE_RGB, 16},
                      PngCase{"rgba_8", PNG_COLOR_TYPE_RGB_ALPHA, 8},
                      PngCase{"rgba_16", PNG_COLOR_TYPE_RGB_ALPHA, 16},
                      PngCase{"grey_1_interlaced", PNG_COLOR_TYPE_GRAY, 1, true},
                      PngCase{"palette_8_interlaced", PNG_COLOR_TYPE_PALETTE, 8, true},
                      PngCase{"rgb_8_interlaced", PNG_COLOR_TYPE_RGB, 8, true},
                      PngCase{"rgba_16_interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 16, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// JPEG, GIF and WebP variants. JPEG and lossy WebP are compared within a
// tolerance on a smooth picture where a shifted, flipped or swapped channel
// still shows.

Image Smooth(int32_t width, int32_t height) {
  Image image(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      image.set_pixel(x, y,
                      Rgb{static_cast<uint8_t>(x * 255 / (width - 1)),
                          static_cast<uint8_t>(y * 255 / (height - 1)),
                          static_cast<uint8_t>(128 + (x - y) * 2)});
    }
  }
  return image;
}

struct LossyCase {
  const char* name;
  std::function<std::vector<uint8_t>(const Image&)> encode;
  int tolerance;
  bool grey = false;
};

class LossyFormatTest : public ::testing::TestWithParam<LossyCase> {};

TEST_P(LossyFormatTest, DecodesCloseToThePicture) {
  const LossyCase& c = GetParam();
  Image picture = Smooth(48, 40);
  if (c.grey) {
    for (Rgb& p : picture.pixels()) p = Rgb{p.r, p.r, p.r};
  }
  EXPECT_LE(MaxDifference(Decoded(c.encode(picture)), picture), c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, LossyFormatTest,
    ::testing::Values(
        LossyCase{"jpeg_baseline", [](const Image& i) { return EncodeJpeg(i); }, 8},
        LossyCase{"jpeg_progressive",
                  [](const Image& i) { return EncodeJpeg(i, {.progressive = true}); }, 8},
        LossyCase{"jpeg_grey",
                  [](const Image& i) { return EncodeJpeg(i, {.colours = JpegColours::kGrey}); }, 2,
                  true},
        LossyCase{"jpeg_adobe_cmyk",
                  [](const Image& i) { return EncodeJpeg(i, {.colours = JpegColours::kCmyk}); }, 4},
        LossyCase{"webp_lossy", [](const Image& i) { return EncodeWebp(i, false); }, 12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WebpFormatTest, LosslessKeepsEveryPixelAndCompositesAlpha) {
  Image picture(kW, kH);
  std::vector<uint8_t> alpha;
  Image expected(kW, kH);
  for (int32_t y = 0; y < kH; ++y) {
    for (int32_t x = 0; x < kW; ++x) {
      const Rgb p{Value(x, y), static_cast<uint8_t>(255 - Value(x, y)), Value(y, x)};
      picture.set_pixel(x, y, p);
      alpha.push_back(Alpha(x, y));
      expected.set_pixel(x, y, OnWhite(p.r, p.g, p.b, Alpha(x, y)));
    }
  }
  EXPECT_EQ(Decoded(EncodeWebp(picture, true)), picture);
  EXPECT_EQ(Decoded(EncodeWebp(picture, true, alpha)), expected);
}

TEST(WebpFormatTest, LossyWithAlphaCompositesOnWhite) {
  const Image picture = SolidImage(16, 16, Rgb{0, 0, 0});
  std::vector<uint8_t> alpha(256, 255);
  std::fill(alpha.begin(), alpha.begin() + 128, 0);  // the top half clear
  const Image decoded = Decoded(EncodeWebp(picture, false, alpha));
  ASSERT_EQ(decoded.width(), 16);
  EXPECT_EQ(decoded.pixel(5, 2), (Rgb{255, 255, 255}));
  EXPECT_LE(MaxDifference(SolidImage(1, 1, decoded.pixel(5, 12)), SolidImage(1, 1, Rgb{})), 3);
}

class GifFormatTest : public ::testing::Test {
 protected:
  // 11 by 9 of the four colours, index (x + 2y) % 4.
  static GifPicture Frame() {
    GifPicture p;
    p.screen_width = p.width = kW;
    p.screen_height = p.height = kH;
    p.palette = {{200, 10, 30}, {0, 0, 0}, {255, 255, 255}, {12, 99, 250}};
    for (int32_t y = 0; y < kH; ++y)
      for (int32_t x = 0; x < kW; ++x) p.indices.push_back(static_cast<uint8_t>((x + 2 * y) % 4));
    return p;
  }
  static Image Expected(const GifPicture& p) {
    Image image(p.width, p.height);
    for (int32_t y = 0; y < p.height; ++y)
      for (int32_t x = 0; x < p.width; ++x)
        image.set_pixel(x, y, p.palette[p.indices[static_cast<size_t>(y * p.width + x)]]);
    return image;
  }
};

TEST_F(GifFormatTest, GlobalLocalAndInterlacedTablesGiveThePicture) {
  GifPicture p = Frame();
  const Image expected = Expected(p);
  EXPECT_EQ(Decoded(EncodeGif(p)), expected);
  p.local_palette = true;
  EXPECT_EQ(Decoded(EncodeGif(p)), expected);
  p.interlaced = true;
  EXPECT_EQ(Decoded(EncodeGif(p)), expected);
}

TEST_F(GifFormatTest, TransparentColourIsWhiteAndLaterFramesAreIgnored) {
  GifPicture p = Frame();
  p.transparent = 0;
  p.second_frame = true;
  Image expected = Expected(p);
  for (Rgb& c : expected.pixels()) {
    if (c == p.palette[0]) c = Rgb{255, 255, 255};
  }
  EXPECT_EQ(Decoded(EncodeGif(p)), expected);
}

TEST_F(GifFormatTest, ScreenLeftUncoveredByTheFrameIsWhite) {
  GifPicture p = Frame();
  p.screen_width = kW + 5;
  p.screen_height = kH + 3;
  p.left = 4;
  p.top = 2;
  const Image frame = Expected(p);
  Image expected = SolidImage(kW + 5, kH + 3, Rgb{255, 255, 255});
  for (int32_t y = 0; y < kH; ++y)
    for (int32_t x = 0; x < kW; ++x) expected.set_pixel(x + 4, y + 2, frame.pixel(x, y));
  EXPECT_EQ(Decoded(EncodeGif(p)), expected);
}

// ---------------------------------------------------------------------------
// A picture larger than the box, in every format: its top-left 580 by 290
// when cropping, and when fitting, 1160 by 580 of 2 by 2 blocks gives each
// block's colour.

Rgb BlockColour(int32_t bx, int32_t by) {
  return Rgb{static_cast<uint8_t>(bx * 255 / 579), static_cast<uint8_t>(by * 255 / 289),
             static_cast<uint8_t>(255 - (bx + by) * 255 / 868)};
}

// GIF holds 256 colours: a table of ramps, block (bx, by) taking entry
// (bx / 4 + by / 4) % 256.
std::vector<Rgb> GifTable() {
  std::vector<Rgb> table;
  for (int i = 0; i < 256; ++i) {
    table.push_back(Rgb{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                        static_cast<uint8_t>(i * 7 % 256)});
  }
  return table;
}
uint8_t GifBlockIndex(int32_t bx, int32_t by) {
  return static_cast<uint8_t>((bx / 4 + by / 4) % 256);
}

struct LargeCase {
  const char* name;
  std::function<std::vector<uint8_t>()> encode;
  bool gif_colours = false;
  int tolerance = 0;
};

class LargePictureTest : public ::testing::TestWithParam<LargeCase> {
 protected:
  static Rgb Block(bool gif, int32_t bx, int32_t by) {
    return gif ? GifTable()[GifBlockIndex(bx, by)] : BlockColour(bx, by);
  }
};

Image LargePicture() {
  Image image(1160, 580);
  for (int32_t y = 0; y < 580; ++y)
    for (int32_t x = 0; x < 1160; ++x) image.set_pixel(x, y, BlockColour(x / 2, y / 2));
  return image;
}

std::vector<uint8_t> LargeGif() {
  GifPicture p;
  p.screen_width = p.width = 1160;
  p.screen_height = p.height = 580;
  p.palette = GifTable();
  for (int32_t y = 0; y < 580; ++y)
    for (int32_t x = 0; x < 1160; ++x) p.indices.push_back(GifBlockIndex(x / 2, y / 2));
  return EncodeGif(p);
}

TEST_P(LargePictureTest, IsCutOrFitted) {
  const LargeCase& c = GetParam();
  const std::vector<uint8_t> bytes = c.encode();
  Image cut(580, 290);
  Image fitted(580, 290);
  for (int32_t y = 0; y < 290; ++y) {
    for (int32_t x = 0; x < 580; ++x) {
      cut.set_pixel(x, y, Block(c.gif_colours, x / 2, y / 2));
      fitted.set_pixel(x, y, Block(c.gif_colours, x, y));
    }
  }
  EXPECT_LE(MaxDifference(Decoded(bytes), cut), c.tolerance);
  EXPECT_LE(MaxDifference(Decoded(bytes, Fitting()), fitted), c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, LargePictureTest,
    ::testing::Values(
        LargeCase{"bmp", [] { return EncodeBmp24(LargePicture()); }},
        LargeCase{"png", [] { return EncodePngRgb(LargePicture()); }},
        LargeCase{"png_interlaced",
                  [] {
                    const Image image = LargePicture();
                    PngPicture p{1160, 580, PNG_COLOR_TYPE_RGB, 8, true, {}, {}, {}};
                    for (const Rgb c : image.pixels())
                      p.samples.insert(p.samples.end(), {c.r, c.g, c.b});
                    return EncodePng(p);
                  }},
        LargeCase{"jpeg", [] { return EncodeJpeg(LargePicture()); }, false, 5},
        LargeCase{"jpeg_progressive",
                  [] { return EncodeJpeg(LargePicture(), {.progressive = true}); }, false, 5},
        LargeCase{"gif", LargeGif, true},
        LargeCase{"webp_lossless", [] { return EncodeWebp(LargePicture(), true); }},
        LargeCase{"webp_lossy", [] { return EncodeWebp(LargePicture(), false); }, false, 6}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Damaged files: a short message naming the format and the problem.

std::vector<uint8_t> Noisy(int32_t width, int32_t height) {
  Image image(width, height);
  uint32_t state = 12345;
  for (Rgb& p : image.pixels()) {
    state = state * 1103515245 + 12345;
    p = Rgb{static_cast<uint8_t>(state >> 8), static_cast<uint8_t>(state >> 16),
            static_cast<uint8_t>(state >> 24)};
  }
  return EncodePngRgb(image);
}

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, double kept) {
  bytes.resize(static_cast<size_t>(static_cast<double>(bytes.size()) * kept));
  return bytes;
}

// The bytes with the byte at `at` (from the end when negative) changed.
std::vector<uint8_t> Flipped(std::vector<uint8_t> bytes, ptrdiff_t at) {
  const size_t i = at < 0 ? bytes.size() - static_cast<size_t>(-at) : static_cast<size_t>(at);
  bytes[i] ^= 0x5A;
  return bytes;
}

GifPicture SmallGif() {
  GifPicture p;
  p.screen_width = p.width = 40;
  p.screen_height = p.height = 30;
  p.palette = GifTable();
  for (int i = 0; i < 1200; ++i) p.indices.push_back(static_cast<uint8_t>(i * 37 % 256));
  return p;
}

struct DamageCase {
  const char* name;
  std::function<std::vector<uint8_t>()> bytes;
  ErrorCause cause;
  std::string message;
};

class DamagedPictureTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedPictureTest, GivesTheFormatAndTheProblem) {
  const DamageCase& c = GetParam();
  const std::vector<uint8_t> bytes = c.bytes();
  EXPECT_EQ(ErrorOf(bytes), (Error{c.cause, c.message}));
  EXPECT_EQ(ErrorOf(bytes, Fitting()), (Error{c.cause, c.message}));
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPictureTest,
    ::testing::Values(
        DamageCase{"png_cut", [] { return Cut(Noisy(40, 30), 0.5); }, ErrorCause::kPngDamaged,
                   "PNG image is damaged: premature end of data"},
        DamageCase{"png_cut_in_header", [] { return Cut(Noisy(40, 30), 0.005); },
                   ErrorCause::kPngDamaged, "PNG image is damaged: premature end of data"},
        DamageCase{"png_header_crc", [] { return Flipped(Noisy(40, 30), 29); },
                   ErrorCause::kPngDamaged, "PNG image is damaged: CRC error"},
        // The last chunk is IEND (12 bytes); the 4 before it are IDAT's CRC.
        DamageCase{"png_data_crc", [] { return Flipped(Noisy(40, 30), -13); },
                   ErrorCause::kPngDamaged, "PNG image is damaged: CRC error"},
        DamageCase{"jpeg_cut", [] { return Cut(EncodeJpeg(Smooth(64, 64)), 0.6); },
                   ErrorCause::kJpegDamaged, "JPEG image is damaged: premature end of data"},
        DamageCase{"jpeg_cut_in_header", [] { return Cut(EncodeJpeg(Smooth(64, 64)), 0.05); },
                   ErrorCause::kJpegDamaged, "JPEG image is damaged: premature end of data"},
        DamageCase{"jpeg_progressive_cut",
                   [] { return Cut(EncodeJpeg(Smooth(64, 64), {.progressive = true}), 0.6); },
                   ErrorCause::kJpegDamaged, "JPEG image is damaged: premature end of data"},
        DamageCase{"jpeg_marker_in_data",
                   [] {
                     std::vector<uint8_t> bytes = EncodeJpeg(Smooth(64, 64));
                     bytes[bytes.size() / 2] = 0xFF;
                     bytes[bytes.size() / 2 + 1] = 0xD9;
                     return bytes;
                   },
                   ErrorCause::kJpegDamaged,
                   "JPEG image is damaged: premature end of data segment"},
        DamageCase{"gif_cut", [] { return Cut(EncodeGif(SmallGif()), 0.5); },
                   ErrorCause::kGifDamaged, "GIF image is damaged: premature end of data"},
        DamageCase{"gif_without_picture",
                   [] {
                     std::vector<uint8_t> bytes = EncodeGif(SmallGif());
                     // The header, screen descriptor and table, then the trailer.
                     bytes.resize(13 + 3 * 256);
                     bytes.push_back(0x3B);
                     return bytes;
                   },
                   ErrorCause::kGifDamaged, "GIF image is damaged: no picture in the file"},
        DamageCase{"webp_cut", [] { return Cut(EncodeWebp(Smooth(64, 64), false), 0.6); },
                   ErrorCause::kWebpDamaged, "WebP image is damaged: premature end of data"},
        DamageCase{"webp_bitstream",
                   [] {
                     std::vector<uint8_t> bytes = EncodeWebp(Smooth(64, 64), true);
                     bytes[20] = 0;  // the lossless signature byte
                     return bytes;
                   },
                   ErrorCause::kWebpDamaged, "WebP image is damaged: bitstream error"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Headers claiming huge pictures are refused before any pixel is decoded.

struct ClaimCase {
  const char* name;
  std::function<std::vector<uint8_t>()> bytes;
  std::string message;
};

class HugeClaimTest : public ::testing::TestWithParam<ClaimCase> {};

TEST_P(HugeClaimTest, IsRefusedWithItsSize) {
  const ClaimCase& c = GetParam();
  const std::vector<uint8_t> bytes = c.bytes();
  EXPECT_EQ(ErrorOf(bytes), (Error{ErrorCause::kPictureTooLarge, c.message}));
  EXPECT_EQ(ErrorOf(bytes, Fitting()), (Error{ErrorCause::kPictureTooLarge, c.message}));
}

INSTANTIATE_TEST_SUITE_P(
    Claims, HugeClaimTest,
    ::testing::Values(
        ClaimCase{"png", [] { return testing::PngClaiming(100000, 100000); },
                  "picture too large: 100000 x 100000 pixels (at most 100000000 pixels)"},
        ClaimCase{"png_wide", [] { return testing::PngClaiming(70000, 10); },
                  "picture too large: 70000 x 10 pixels (at most 65535 pixels a side)"},
        ClaimCase{"png_widest", [] { return testing::PngClaiming(0x7FFFFFFF, 1); },
                  "picture too large: 2147483647 x 1 pixels (at most 100000000 pixels)"},
        ClaimCase{"jpeg", [] { return testing::JpegClaiming(65500, 65500); },
                  "picture too large: 65500 x 65500 pixels (at most 100000000 pixels)"},
        ClaimCase{"jpeg_beyond_libjpeg", [] { return testing::JpegClaiming(65535, 8); },
                  "picture too large: 65535 x 8 pixels (at most 65500 pixels a side)"},
        ClaimCase{"gif", [] { return testing::GifClaiming(65535, 65535); },
                  "picture too large: 65535 x 65535 pixels (at most 100000000 pixels)"},
        ClaimCase{"webp", [] { return testing::WebpClaiming(16384, 16384); },
                  "picture too large: 16384 x 16384 pixels (at most 100000000 pixels)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HugeClaimTest, FittingABitmapBeyondTheLimitIsRefusedButCroppingItIsNot) {
  // Cropping a bitmap reads only the kept rows, whatever the header claims;
  // fitting would have to visit every pixel.
  std::vector<uint8_t> bytes = EncodeBmp24(SolidImage(1, 1, Rgb{1, 2, 3}));
  const auto put = [&bytes](size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  put(18, 100000);
  put(22, 100000);
  EXPECT_EQ(Decoded(bytes).width(), 580);
  EXPECT_EQ(ErrorOf(bytes, Fitting()),
            (Error{ErrorCause::kPictureTooLarge,
                   "picture too large: 100000 x 100000 pixels (at most 100000000 pixels)"}));
}

TEST(HeldMemoryTest, ProgressiveJpegBeyondTheHeldLimitIsRefused) {
  // 256 by 256 at 4:2:0: 1024 luma and 2 x 256 chroma blocks of 128 bytes.
  const std::vector<uint8_t> bytes = EncodeJpeg(Smooth(256, 256), {.progressive = true});
  PictureLimits limits;
  limits.max_held_bytes = 65536;
  EXPECT_EQ(ErrorOf(bytes, limits),
            (Error{ErrorCause::kPictureTooLarge,
                   "picture too large: 256 x 256 pixels (at most 21845 pixels)"}));
  // A baseline JPEG streams: the limit does not apply.
  EXPECT_EQ(Decoded(EncodeJpeg(Smooth(256, 256)), limits).width(), 256);
}

TEST(HeldMemoryTest, LosslessWebpBeyondTheHeldLimitIsRefused) {
  const std::vector<uint8_t> bytes = EncodeWebp(Smooth(100, 100), true);
  PictureLimits limits;
  limits.max_held_bytes = 30000;
  // 4 bytes a pixel for libwebp, and the file.
  const int64_t at_most = static_cast<int64_t>((30000 - bytes.size()) / 4);
  EXPECT_EQ(ErrorOf(bytes, limits),
            (Error{ErrorCause::kPictureTooLarge, "picture too large: 100 x 100 pixels (at most " +
                                                     std::to_string(at_most) + " pixels)"}));
  limits.max_held_bytes = 100;
  EXPECT_EQ(ErrorOf(bytes, limits), (Error{ErrorCause::kPictureTooLarge,
                                           "picture too large: " + std::to_string(bytes.size()) +
                                               " bytes of WebP data (at most 100 bytes)"}));
}

// ---------------------------------------------------------------------------
// The format comes from the first bytes.

TEST(PictureDecoderTest, ChoosesByContentNotByName) {
  testing::TempDir dir("picture_decoder_test");
  const Image picture = SolidImage(3, 2, Rgb{10, 20, 30});
  const auto path = dir.Write("really_a_png.bmp", EncodePngRgb(picture));
  const Result<Image> loaded = LoadPictureFile(path);
  ASSERT_TRUE(loaded) << loaded.error().message;
  EXPECT_EQ(*loaded, picture);
}

TEST(PictureDecoderTest, AnythingElseGetsTheBitmapMessages) {
  const std::string text = "just some text, not a picture";
  const std::vector<uint8_t> bytes(text.begin(), text.end());
  EXPECT_EQ(ErrorOf(bytes), (Error{ErrorCause::kNotBitmap, "Bitmap image is not valid"}));
  // Too short for a signature: the bitmap decoder's short-file message.
  EXPECT_EQ(ErrorOf({'G', 'I', 'F', '8'}), (Error{ErrorCause::kStreamRead, "Stream read error"}));
  EXPECT_EQ(ErrorOf({0x89, 'P', 'N', 'G'}), (Error{ErrorCause::kStreamRead, "Stream read error"}));
  EXPECT_EQ(Decoded({}), Image());
}

TEST(PictureDecoderTest, SignatureAloneIsADamagedFileOfThatFormat) {
  EXPECT_EQ(ErrorOf({0xFF, 0xD8, 0xFF}),
            (Error{ErrorCause::kJpegDamaged, "JPEG image is damaged: premature end of data"}));
  EXPECT_EQ(ErrorOf({'G', 'I', 'F', '8', '9', 'a'}),
            (Error{ErrorCause::kGifDamaged, "GIF image is damaged: premature end of data"}));
  EXPECT_EQ(ErrorOf({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}),
            (Error{ErrorCause::kPngDamaged, "PNG image is damaged: premature end of data"}));
  EXPECT_EQ(ErrorOf({'R', 'I', 'F', 'F', 0xE8, 3, 0, 0, 'W', 'E', 'B', 'P'}),
            (Error{ErrorCause::kWebpDamaged, "WebP image is damaged: premature end of data"}));
}

TEST(PictureDecoderTest, FileAndMemoryAgree) {
  testing::TempDir dir("picture_decoder_test");
  for (const auto& bytes :
       {EncodeJpeg(Smooth(30, 20)), EncodeWebp(Smooth(30, 20), false), Cut(Noisy(40, 30), 0.5)}) {
    const Result<Image> from_memory = DecodePicture(bytes);
    const Result<Image> from_file = LoadPictureFile(dir.Write("picture", bytes));
    ASSERT_EQ(from_memory.ok(), from_file.ok());
    if (from_memory) {
      EXPECT_EQ(*from_memory, *from_file);
    } else {
      EXPECT_EQ(from_memory.error(), from_file.error());
    }
  }
}

}  // namespace
}  // namespace dotweaver
