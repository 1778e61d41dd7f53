// The decoders of every build through the one seam, DecodePicture and
// LoadPictureFile: the same cases in each, with what the builds do
// differently from support/decoder_facts.h.
#include "core/picture/picture_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/picture/bmp/bmp_writer.h"
#include "core/picture/library/on_white.h"
#include "support/decoded_pictures.h"
#include "support/decoder_facts.h"
#include "support/picture_encoders.h"
#include "support/pictures.h"
#include "support/printers.h"
#include "support/temp_files.h"

namespace dotweaver {
namespace {

using testing::Alpha;
using testing::BuildHas;
using testing::Cut;
using testing::Decoded;
using testing::DecoderNeed;
using testing::EncodeGif;
using testing::EncodeJpeg;
using testing::EncodePng;
using testing::EncodePngRgb;
using testing::EncodeWebp;
using testing::ErrorOf;
using testing::Fitting;
using testing::GifPicture;
using testing::GifTable;
using testing::JpegColours;
using testing::kSmallHeight;
using testing::kSmallWidth;
using testing::LargePicture;
using testing::MaxDifference;
using testing::Noisy;
using testing::PngPicture;
using testing::Smooth;
using testing::SolidImage;
using testing::Value;

constexpr int32_t kW = kSmallWidth;
constexpr int32_t kH = kSmallHeight;

// The cases of `all` this build can run.
template <typename Case>
std::vector<Case> InThisBuild(std::initializer_list<Case> all) {
  std::vector<Case> cases;
  std::copy_if(all.begin(), all.end(), std::back_inserter(cases),
               [](const Case& c) { return BuildHas(c.need); });
  return cases;
}

// The encoder's bytes, or a skip when the system has no encoder for them.
#define ENCODED_OR_SKIP(bytes, expression) \
  std::vector<uint8_t> bytes;              \
  try {                                    \
    bytes = (expression);                  \
  } catch (const std::runtime_error& e) {  \
    GTEST_SKIP() << e.what();              \
  }

// ---------------------------------------------------------------------------
// Every PNG colour type and depth, plain and interlaced, against the
// picture it was made from composited on white.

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
        case testing::kPngGrey:
          put({c.bit_depth == 1 ? v / 255 : v * scale});
          pixel = Rgb{v, v, v};
          break;
        case testing::kPngGreyAlpha:
          put({v * scale, a * scale});
          pixel = OnWhite(v, v, v, a);
          break;
        case testing::kPngPalette: {
          const int index = (x + y) % (c.bit_depth == 1 ? 2 : 4);
          put({index});
          const Rgb t = table[static_cast<size_t>(index)];
          // The last entry is half transparent through tRNS.
          pixel = index == 3 ? OnWhite(t.r, t.g, t.b, 128) : t;
          break;
        }
        case testing::kPngRgb:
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
  if (c.color_type == testing::kPngPalette) {
    png.palette.assign(table.begin(), table.begin() + (c.bit_depth == 1 ? 2 : 4));
    if (c.bit_depth != 1) png.palette_alpha = {255, 255, 255, 128};
  }
  EXPECT_EQ(Decoded(EncodePng(png)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, PngFormatTest,
    ::testing::Values(
        PngCase{"grey_1", testing::kPngGrey, 1}, PngCase{"grey_8", testing::kPngGrey, 8},
        PngCase{"grey_16", testing::kPngGrey, 16},
        PngCase{"grey_alpha_8", testing::kPngGreyAlpha, 8},
        PngCase{"grey_alpha_16", testing::kPngGreyAlpha, 16},
        PngCase{"palette_1", testing::kPngPalette, 1},
        PngCase{"palette_8_transparent", testing::kPngPalette, 8},
        PngCase{"rgb_8", testing::kPngRgb, 8}, PngCase{"rgb_16", testing::kPngRgb, 16},
        PngCase{"rgba_8", testing::kPngRgba, 8}, PngCase{"rgba_16", testing::kPngRgba, 16},
        PngCase{"grey_1_interlaced", testing::kPngGrey, 1, true},
        PngCase{"palette_8_interlaced", testing::kPngPalette, 8, true},
        PngCase{"rgb_8_interlaced", testing::kPngRgb, 8, true},
        PngCase{"rgba_16_interlaced", testing::kPngRgba, 16, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// JPEG and lossy WebP, within a tolerance of a smooth picture.

struct LossyCase {
  const char* name;
  std::function<std::vector<uint8_t>(const Image&)> encode;
  int tolerance;
  bool grey = false;
  DecoderNeed need = DecoderNeed::kNothing;
};

class LossyFormatTest : public ::testing::TestWithParam<LossyCase> {};

TEST_P(LossyFormatTest, DecodesCloseToThePicture) {
  const LossyCase& c = GetParam();
  Image picture = Smooth(48, 40);
  if (c.grey) {
    for (Rgb& p : picture.pixels()) p = Rgb{p.r, p.r, p.r};
  }
  ENCODED_OR_SKIP(bytes, c.encode(picture));
  EXPECT_LE(MaxDifference(Decoded(bytes), picture), c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, LossyFormatTest,
    ::testing::ValuesIn(InThisBuild<LossyCase>({
        LossyCase{"jpeg_baseline", [](const Image& i) { return EncodeJpeg(i); },
                  testing::BaselineJpegTolerance()},
        LossyCase{"jpeg_progressive",
                  [](const Image& i) { return EncodeJpeg(i, {.progressive = true}); }, 8},
        LossyCase{"jpeg_grey",
                  [](const Image& i) { return EncodeJpeg(i, {.colours = JpegColours::kGrey}); }, 2,
                  true},
        LossyCase{"jpeg_adobe_cmyk",
                  [](const Image& i) { return EncodeJpeg(i, {.colours = JpegColours::kCmyk}); }, 4,
                  false, DecoderNeed::kAdobeCmykJpeg},
        LossyCase{"webp_lossy", [](const Image& i) { return EncodeWebp(i, false); }, 12, false,
                  DecoderNeed::kWebp},
    })),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// GIF: the first frame on its logical screen.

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
// A picture larger than the box, in every format, cut or fitted.

std::vector<uint8_t> LargeGif() {
  GifPicture p;
  p.screen_width = p.width = 1160;
  p.screen_height = p.height = 580;
  p.palette = GifTable();
  for (int32_t y = 0; y < 580; ++y)
    for (int32_t x = 0; x < 1160; ++x) p.indices.push_back(testing::GifBlockIndex(x / 2, y / 2));
  return EncodeGif(p);
}

struct LargeCase {
  const char* name;
  std::function<std::vector<uint8_t>()> encode;
  bool gif_colours = false;
  int tolerance = 0;
  DecoderNeed need = DecoderNeed::kNothing;
};

class LargePictureTest : public ::testing::TestWithParam<LargeCase> {};

TEST_P(LargePictureTest, IsCutOrFitted) {
  const LargeCase& c = GetParam();
  ENCODED_OR_SKIP(bytes, c.encode());
  EXPECT_LE(MaxDifference(Decoded(bytes), testing::LargeSeen(false, c.gif_colours)), c.tolerance);
  EXPECT_LE(MaxDifference(Decoded(bytes, Fitting()), testing::LargeSeen(true, c.gif_colours)),
            c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, LargePictureTest,
    ::testing::ValuesIn(InThisBuild<LargeCase>({
        LargeCase{"bmp", [] { return EncodeBmp24(LargePicture()); }},
        LargeCase{"png", [] { return EncodePngRgb(LargePicture()); }},
        LargeCase{"png_interlaced",
                  [] {
                    const Image image = LargePicture();
                    PngPicture p{1160, 580, testing::kPngRgb, 8, true, {}, {}, {}};
                    for (const Rgb c : image.pixels())
                      p.samples.insert(p.samples.end(), {c.r, c.g, c.b});
                    return EncodePng(p);
                  }},
        LargeCase{"jpeg", [] { return EncodeJpeg(LargePicture()); }, false, 5},
        LargeCase{"jpeg_progressive",
                  [] { return EncodeJpeg(LargePicture(), {.progressive = true}); }, false, 5},
        LargeCase{"gif", LargeGif, true},
        LargeCase{"webp_lossless", [] { return EncodeWebp(LargePicture(), true); }, false, 0,
                  DecoderNeed::kWebp},
        LargeCase{"webp_lossy", [] { return EncodeWebp(LargePicture(), false); }, false, 6,
                  DecoderNeed::kWebp},
    })),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Damaged files: a short message naming the format and the problem.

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
  DecoderNeed need = DecoderNeed::kNothing;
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
    ::testing::ValuesIn(InThisBuild<DamageCase>({
        DamageCase{"png_cut", [] { return Cut(Noisy(40, 30), 0.5); }, ErrorCause::kPngDamaged,
                   "PNG image is damaged: premature end of data"},
        DamageCase{"png_cut_in_header", [] { return Cut(Noisy(40, 30), 0.005); },
                   ErrorCause::kPngDamaged, "PNG image is damaged: premature end of data"},
        DamageCase{"png_header_crc", [] { return Flipped(Noisy(40, 30), 29); },
                   ErrorCause::kPngDamaged, "PNG image is damaged: CRC error",
                   DecoderNeed::kDamageInsideTheData},
        // The last chunk is IEND (12 bytes); the 4 before it are IDAT's CRC.
        DamageCase{"png_data_crc", [] { return Flipped(Noisy(40, 30), -13); },
                   ErrorCause::kPngDamaged, "PNG image is damaged: CRC error",
                   DecoderNeed::kDamageInsideTheData},
        DamageCase{"jpeg_cut", [] { return Cut(EncodeJpeg(Smooth(64, 64)), 0.6); },
                   ErrorCause::kJpegDamaged, "JPEG image is damaged: premature end of data",
                   DecoderNeed::kDamageInsideTheData},
        DamageCase{"jpeg_cut_in_header", [] { return Cut(EncodeJpeg(Smooth(64, 64)), 0.05); },
                   ErrorCause::kJpegDamaged, "JPEG image is damaged: premature end of data"},
        DamageCase{"jpeg_progressive_cut",
                   [] { return Cut(EncodeJpeg(Smooth(64, 64), {.progressive = true}), 0.6); },
                   ErrorCause::kJpegDamaged, "JPEG image is damaged: premature end of data",
                   DecoderNeed::kDamageInsideTheData},
        DamageCase{"jpeg_marker_in_data",
                   [] {
                     std::vector<uint8_t> bytes = EncodeJpeg(Smooth(64, 64));
                     bytes[bytes.size() / 2] = 0xFF;
                     bytes[bytes.size() / 2 + 1] = 0xD9;
                     return bytes;
                   },
                   ErrorCause::kJpegDamaged, "JPEG image is damaged: premature end of data segment",
                   DecoderNeed::kDamageInsideTheData},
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
                   ErrorCause::kWebpDamaged, "WebP image is damaged: premature end of data",
                   DecoderNeed::kWebp},
        DamageCase{"webp_bitstream",
                   [] {
                     std::vector<uint8_t> bytes = EncodeWebp(Smooth(64, 64), true);
                     bytes[20] = 0;  // the lossless signature byte
                     return bytes;
                   },
                   ErrorCause::kWebpDamaged, "WebP image is damaged: bitstream error",
                   DecoderNeed::kWebp},
    })),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Headers claiming huge pictures are refused before any pixel is decoded.

struct ClaimCase {
  const char* name;
  std::function<std::vector<uint8_t>()> bytes;
  std::string message;
  DecoderNeed need = DecoderNeed::kNothing;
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
    ::testing::ValuesIn(InThisBuild<ClaimCase>({
        ClaimCase{"png", [] { return testing::PngClaiming(100000, 100000); },
                  "picture too large: 100000 x 100000 pixels (at most 100000000 pixels)"},
        ClaimCase{"png_wide", [] { return testing::PngClaiming(70000, 10); },
                  "picture too large: 70000 x 10 pixels (at most 65535 pixels a side)"},
        ClaimCase{"png_widest", [] { return testing::PngClaiming(0x7FFFFFFF, 1); },
                  "picture too large: 2147483647 x 1 pixels (at most 100000000 pixels)",
                  DecoderNeed::kLibraryDecoderLimits},
        ClaimCase{"jpeg", [] { return testing::JpegClaiming(65500, 65500); },
                  "picture too large: 65500 x 65500 pixels (at most 100000000 pixels)"},
        ClaimCase{"jpeg_beyond_libjpeg", [] { return testing::JpegClaiming(65535, 8); },
                  "picture too large: 65535 x 8 pixels (at most 65500 pixels a side)",
                  DecoderNeed::kLibraryDecoderLimits},
        ClaimCase{"gif", [] { return testing::GifClaiming(65535, 65535); },
                  "picture too large: 65535 x 65535 pixels (at most 100000000 pixels)"},
        ClaimCase{"webp", [] { return testing::WebpClaiming(16384, 16384); },
                  "picture too large: 16384 x 16384 pixels (at most 100000000 pixels)",
                  DecoderNeed::kWebp},
    })),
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
  for (const std::string text :
       {"just some text, not a picture", "just some text, not a picture at all"}) {
    EXPECT_EQ(ErrorOf(std::vector<uint8_t>(text.begin(), text.end())),
              (Error{ErrorCause::kNotBitmap, "Bitmap image is not valid"}));
  }
  // Too short for a signature: the bitmap decoder's short-file message.
  EXPECT_EQ(ErrorOf({'G', 'I', 'F', '8'}), (Error{ErrorCause::kStreamRead, "Stream read error"}));
  EXPECT_EQ(ErrorOf({0x89, 'P', 'N', 'G'}), (Error{ErrorCause::kStreamRead, "Stream read error"}));
  EXPECT_EQ(Decoded({}), Image());
}

}  // namespace
}  // namespace dotweaver
