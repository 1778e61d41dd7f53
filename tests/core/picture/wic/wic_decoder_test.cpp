// The Windows build's decoders: every format through the Windows Imaging
// Component, with the sample files made by support/picture_encoders_wic.cpp.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/picture/bmp/bmp_writer.h"
#include "core/picture/library/on_white.h"
#include "core/picture/picture_decoder.h"
#include "core/picture/picture_name_filters.h"
#include "core/picture/wic/wic_problem.h"
#include "support/picture_encoders.h"
#include "support/pictures.h"
#include "support/printers.h"
#include "support/temp_files.h"
#include "support/wic_encoders.h"

namespace dotweaver {
namespace {

using testing::EncodeGif;
using testing::EncodeJpeg;
using testing::EncodePng;
using testing::EncodePngRgb;
using testing::EncodeTiff;
using testing::GifPicture;
using testing::JpegColours;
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

// The encoder's bytes, or a skip when the system has no encoder for them.
#define ENCODED_OR_SKIP(bytes, expression) \
  std::vector<uint8_t> bytes;              \
  try {                                    \
    bytes = (expression);                  \
  } catch (const std::runtime_error& e) {  \
    GTEST_SKIP() << e.what();              \
  }

constexpr int32_t kW = 11;
constexpr int32_t kH = 9;

uint8_t Value(int32_t x, int32_t y) { return static_cast<uint8_t>((x * 37 + y * 71) % 256); }
uint8_t Alpha(int32_t x, int32_t y) {
  constexpr uint8_t kAlphas[] = {0, 255, 128, 77};
  return kAlphas[(x + 2 * y) % 4];
}

// ---------------------------------------------------------------------------
// Every PNG colour type and depth, plain and interlaced.

struct PngCase {
  const char* name;
  int color_type;
  int bit_depth;
  bool interlaced = false;
};

class WicPngTest : public ::testing::TestWithParam<PngCase> {};

TEST_P(WicPngTest, DecodesToThePictureOnWhite) {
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
    Variants, WicPngTest,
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
// JPEG and TIFF against the picture they were made from.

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

struct EncodedCase {
  const char* name;
  std::function<std::vector<uint8_t>(const Image&)> encode;
  int tolerance;
  bool grey = false;
};

class WicEncodedTest : public ::testing::TestWithParam<EncodedCase> {};

TEST_P(WicEncodedTest, DecodesCloseToThePicture) {
  const EncodedCase& c = GetParam();
  Image picture = Smooth(48, 40);
  if (c.grey) {
    for (Rgb& p : picture.pixels()) p = Rgb{p.r, p.r, p.r};
  }
  ENCODED_OR_SKIP(bytes, c.encode(picture));
  EXPECT_LE(MaxDifference(Decoded(bytes), picture), c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, WicEncodedTest,
    ::testing::Values(
        EncodedCase{"jpeg_baseline", [](const Image& i) { return EncodeJpeg(i); }, 12},
        EncodedCase{"jpeg_progressive",
                    [](const Image& i) { return EncodeJpeg(i, {.progressive = true}); }, 8},
        EncodedCase{"jpeg_grey",
                    [](const Image& i) { return EncodeJpeg(i, {.colours = JpegColours::kGrey}); },
                    2, true},
        EncodedCase{"tiff", [](const Image& i) { return EncodeTiff(i); }, 0},
        EncodedCase{"tiff_first_of_three_pages", [](const Image& i) { return EncodeTiff(i, 3); },
                    0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// GIF: the first frame on its logical screen.

class WicGifTest : public ::testing::Test {
 protected:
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

TEST_F(WicGifTest, GlobalLocalAndInterlacedTablesGiveThePicture) {
  GifPicture p = Frame();
  const Image expected = Expected(p);
  EXPECT_EQ(Decoded(EncodeGif(p)), expected);
  p.local_palette = true;
  EXPECT_EQ(Decoded(EncodeGif(p)), expected);
  p.interlaced = true;
  EXPECT_EQ(Decoded(EncodeGif(p)), expected);
}

TEST_F(WicGifTest, TransparentColourIsWhiteAndLaterFramesAreIgnored) {
  GifPicture p = Frame();
  p.transparent = 0;
  p.second_frame = true;
  Image expected = Expected(p);
  for (Rgb& c : expected.pixels()) {
    if (c == p.palette[0]) c = Rgb{255, 255, 255};
  }
  EXPECT_EQ(Decoded(EncodeGif(p)), expected);
}

TEST_F(WicGifTest, ScreenLeftUncoveredByTheFrameIsWhite) {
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
// A picture larger than the box: its top-left 580 by 290 when cropping, and
// when fitting, 1160 by 580 of 2 by 2 blocks gives each block's colour.

Rgb BlockColour(int32_t bx, int32_t by) {
  return Rgb{static_cast<uint8_t>(bx * 255 / 579), static_cast<uint8_t>(by * 255 / 289),
             static_cast<uint8_t>(255 - (bx + by) * 255 / 868)};
}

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

struct LargeCase {
  const char* name;
  std::function<std::vector<uint8_t>()> encode;
  bool gif_colours = false;
  int tolerance = 0;
};

class WicLargePictureTest : public ::testing::TestWithParam<LargeCase> {};

TEST_P(WicLargePictureTest, IsCutOrFitted) {
  const LargeCase& c = GetParam();
  const std::vector<uint8_t> bytes = c.encode();
  Image cut(580, 290);
  Image fitted(580, 290);
  for (int32_t y = 0; y < 290; ++y) {
    for (int32_t x = 0; x < 580; ++x) {
      cut.set_pixel(
          x, y,
          c.gif_colours ? GifTable()[GifBlockIndex(x / 2, y / 2)] : BlockColour(x / 2, y / 2));
      fitted.set_pixel(x, y, c.gif_colours ? GifTable()[GifBlockIndex(x, y)] : BlockColour(x, y));
    }
  }
  EXPECT_LE(MaxDifference(Decoded(bytes), cut), c.tolerance);
  EXPECT_LE(MaxDifference(Decoded(bytes, Fitting()), fitted), c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, WicLargePictureTest,
    ::testing::Values(LargeCase{"bmp", [] { return EncodeBmp24(LargePicture()); }},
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
                      LargeCase{"gif", LargeGif, true},
                      LargeCase{"tiff", [] { return EncodeTiff(LargePicture()); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Damaged files: the format and the problem, in the library decoders' form.

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, double kept) {
  bytes.resize(static_cast<size_t>(static_cast<double>(bytes.size()) * kept));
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

class WicDamagedPictureTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(WicDamagedPictureTest, GivesTheFormatAndTheProblem) {
  const DamageCase& c = GetParam();
  const std::vector<uint8_t> bytes = c.bytes();
  EXPECT_EQ(ErrorOf(bytes), (Error{c.cause, c.message}));
  EXPECT_EQ(ErrorOf(bytes, Fitting()), (Error{c.cause, c.message}));
}

INSTANTIATE_TEST_SUITE_P(
    Files, WicDamagedPictureTest,
    ::testing::Values(
        DamageCase{"png_cut", [] { return Cut(EncodePngRgb(Smooth(40, 30)), 0.5); },
                   ErrorCause::kPngDamaged, "PNG image is damaged: premature end of data"},
        DamageCase{"png_cut_in_header", [] { return Cut(EncodePngRgb(Smooth(40, 30)), 0.005); },
                   ErrorCause::kPngDamaged, "PNG image is damaged: premature end of data"},
        DamageCase{"jpeg_cut_in_header", [] { return Cut(EncodeJpeg(Smooth(64, 64)), 0.05); },
                   ErrorCause::kJpegDamaged, "JPEG image is damaged: premature end of data"},
        DamageCase{"gif_cut", [] { return Cut(EncodeGif(SmallGif()), 0.5); },
                   ErrorCause::kGifDamaged, "GIF image is damaged: premature end of data"},
        DamageCase{"gif_without_picture",
                   [] {
                     std::vector<uint8_t> bytes = EncodeGif(SmallGif());
                     bytes.resize(13 + 3 * 256);
                     bytes.push_back(0x3B);
                     return bytes;
                   },
                   ErrorCause::kGifDamaged, "GIF image is damaged: no picture in the file"},
        DamageCase{"tiff_cut", [] { return Cut(EncodeTiff(Smooth(64, 64)), 0.3); },
                   ErrorCause::kPictureDamaged, "TIFF image is damaged: unreadable data"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Headers claiming huge pictures are refused from the frame's size.

struct ClaimCase {
  const char* name;
  std::function<std::vector<uint8_t>()> bytes;
  std::string message;
};

class WicHugeClaimTest : public ::testing::TestWithParam<ClaimCase> {};

TEST_P(WicHugeClaimTest, IsRefusedWithItsSize) {
  const ClaimCase& c = GetParam();
  const std::vector<uint8_t> bytes = c.bytes();
  EXPECT_EQ(ErrorOf(bytes), (Error{ErrorCause::kPictureTooLarge, c.message}));
  EXPECT_EQ(ErrorOf(bytes, Fitting()), (Error{ErrorCause::kPictureTooLarge, c.message}));
}

INSTANTIATE_TEST_SUITE_P(
    Claims, WicHugeClaimTest,
    ::testing::Values(
        ClaimCase{"png", [] { return testing::PngClaiming(100000, 100000); },
                  "picture too large: 100000 x 100000 pixels (at most 100000000 pixels)"},
        ClaimCase{"png_wide", [] { return testing::PngClaiming(70000, 10); },
                  "picture too large: 70000 x 10 pixels (at most 65535 pixels a side)"},
        ClaimCase{"jpeg", [] { return testing::JpegClaiming(65500, 65500); },
                  "picture too large: 65500 x 65500 pixels (at most 100000000 pixels)"},
        ClaimCase{"gif", [] { return testing::GifClaiming(65535, 65535); },
                  "picture too large: 65535 x 65535 pixels (at most 100000000 pixels)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WicHeldMemoryTest, FileBeyondTheHeldLimitIsRefusedWithItsLength) {
  const std::vector<uint8_t> bytes = EncodePngRgb(Smooth(100, 100));
  PictureLimits limits;
  limits.max_held_bytes = 1000;
  EXPECT_EQ(ErrorOf(bytes, limits), (Error{ErrorCause::kPictureTooLarge,
                                           "picture too large: " + std::to_string(bytes.size()) +
                                               " bytes of PNG data (at most 1000 bytes)"}));
}

// ---------------------------------------------------------------------------
// Choice by content, formats without a decoder, COM on the calling thread.

// A 4 by 4 lossless WebP of one colour, (10, 200, 30).
const std::vector<uint8_t> kWebp = {0x52, 0x49, 0x46, 0x46, 0x1E, 0x00, 0x00, 0x00, 0x57, 0x45,
                                    0x42, 0x50, 0x56, 0x50, 0x38, 0x4C, 0x11, 0x00, 0x00, 0x00,
                                    0x2F, 0x03, 0xC0, 0x00, 0x00, 0x07, 0x50, 0xE4, 0x2A, 0xD4,
                                    0xA3, 0xFF, 0x81, 0x88, 0xE8, 0x7F, 0x00, 0x00};

TEST(WicDecoderTest, WebpIsReadWhereTheSystemHasADecoderAndNamedWhereNot) {
  const Result<Image> decoded = DecodePicture(kWebp);
  if (decoded) {
    EXPECT_EQ(*decoded, SolidImage(4, 4, Rgb{10, 200, 30}));
  } else {
    EXPECT_EQ(decoded.error(),
              (Error{ErrorCause::kFormatNotBuiltIn,
                     "WebP pictures cannot be read: this system has no decoder for them"}));
  }
}

TEST(WicDecoderTest, ChoosesByContentNotByName) {
  testing::TempDir dir("wic_decoder_test");
  const Image picture = SolidImage(3, 2, Rgb{10, 20, 30});
  for (const auto& bytes : {EncodePngRgb(picture), EncodeTiff(picture)}) {
    const Result<Image> loaded = LoadPictureFile(dir.Write("really_not_a.bmp", bytes));
    ASSERT_TRUE(loaded) << loaded.error().message;
    EXPECT_EQ(*loaded, picture);
  }
}

// An icon of one picture, stored as a PNG.
std::vector<uint8_t> IconOf(const Image& image, const std::vector<uint8_t>& alpha) {
  const std::vector<uint8_t> png = EncodePngRgb(image, alpha);
  std::vector<uint8_t> icon = {0,
                               0,
                               1,
                               0,
                               1,
                               0,  // an icon file of one picture
                               static_cast<uint8_t>(image.width()),
                               static_cast<uint8_t>(image.height()),
                               0,
                               0,
                               1,
                               0,
                               32,
                               0};
  for (const uint32_t v : {static_cast<uint32_t>(png.size()), uint32_t{22}}) {
    for (int i = 0; i < 4; ++i) icon.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  icon.insert(icon.end(), png.begin(), png.end());
  return icon;
}

TEST(WicDecoderTest, FormatsTheSeamDoesNotNameAreReadByTheDecoderThatKnowsThem) {
  // An icon: no signature of the seam's, read by the system's icon decoder.
  Image expected = SolidImage(4, 2, {0, 0, 255});
  expected.set_pixel(0, 0, {255, 255, 255});
  std::vector<uint8_t> alpha(8, 255);
  alpha[0] = 0;
  EXPECT_EQ(Decoded(IconOf(SolidImage(4, 2, {0, 0, 255}), alpha)), expected);
  // A TIFF beyond the limits is refused from its frame's size.
  EXPECT_EQ(ErrorOf(EncodeTiff(Smooth(64, 64)),
                    [] {
                      PictureLimits limits;
                      limits.max_pixels = 1000;
                      return limits;
                    }()),
            (Error{ErrorCause::kPictureTooLarge,
                   "picture too large: 64 x 64 pixels (at most 1000 pixels)"}));
}

TEST(WicDecoderTest, AnythingNoDecoderKnowsGetsTheBitmapMessages) {
  const std::string text = "just some text, not a picture at all";
  EXPECT_EQ(ErrorOf(std::vector<uint8_t>(text.begin(), text.end())),
            (Error{ErrorCause::kNotBitmap, "Bitmap image is not valid"}));
  EXPECT_EQ(ErrorOf({'G', 'I', 'F', '8'}), (Error{ErrorCause::kStreamRead, "Stream read error"}));
  EXPECT_EQ(Decoded({}), Image());
}

// Decodes on a new thread after `initialise` has run there.
Result<Image> DecodedOnThread(const std::vector<uint8_t>& bytes,
                              const std::function<void()>& initialise) {
  std::optional<Result<Image>> result;
  std::thread thread([&] {
    initialise();
    result.emplace(DecodePicture(bytes));
    CoUninitialize();
  });
  thread.join();
  return std::move(*result);
}

TEST(WicDecoderTest, DecodesWhateverApartmentTheThreadIsIn) {
  const Image picture = SolidImage(5, 4, Rgb{1, 2, 3});
  const std::vector<uint8_t> bytes = EncodePngRgb(picture);
  const std::function<void()> kInitialisations[] = {
      [] { CoInitializeEx(nullptr, COINIT_MULTITHREADED); },
      [] { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); },
      // No COM at all: the extra CoUninitialize is harmless.
      [] {}};
  for (const auto& initialise : kInitialisations) {
    const Result<Image> decoded = DecodedOnThread(bytes, initialise);
    ASSERT_TRUE(decoded) << decoded.error().message;
    EXPECT_EQ(*decoded, picture);
  }
}

TEST(WicDecoderTest, DialogOffersBmpAndTheFormatsTheSystemDecodes) {
  const std::vector<PictureNameFilter> types = ReadablePictureTypes();
  ASSERT_FALSE(types.empty());
  EXPECT_EQ(types.front(), (PictureNameFilter{"BMP", "*.bmp"}));
  std::vector<std::string> names;
  for (const PictureNameFilter& type : types) names.push_back(type.name);
  for (const char* name : {"PNG", "JPEG", "GIF", "TIFF"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  }
  for (const PictureNameFilter& type : types) {
    EXPECT_EQ(type.patterns.rfind("*.", 0), 0u) << type.name << ": " << type.patterns;
  }
}

struct ProblemCase {
  HRESULT result;
  const char* problem;
};

TEST(WicProblemTest, NamesTheProblemsInTheLibraryDecodersWords) {
  for (const ProblemCase& c :
       {ProblemCase{WINCODEC_ERR_STREAMREAD, "premature end of data"},
        ProblemCase{WINCODEC_ERR_BADHEADER, "bad header"},
        ProblemCase{WINCODEC_ERR_FRAMEMISSING, "no picture in the file"},
        ProblemCase{E_OUTOFMEMORY, "out of memory"}, ProblemCase{E_FAIL, "unreadable data"},
        ProblemCase{E_NOTIMPL, "error 0x80004001"}}) {
    EXPECT_EQ(WicProblem(c.result), c.problem);
  }
}

}  // namespace
}  // namespace dotweaver
