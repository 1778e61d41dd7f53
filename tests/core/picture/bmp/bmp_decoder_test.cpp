#include "core/picture/bmp/bmp_decoder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/picture/bmp/bmp_writer.h"
#include "core/picture/path_text.h"
#include "support/bmp_builder.h"
#include "support/pictures.h"
#include "support/printers.h"
#include "support/temp_files.h"

namespace dotweaver {
namespace {

using namespace bmp_test;

constexpr char kStreamReadError[] = "Stream read error";
constexpr char kInvalid[] = "Bitmap image is not valid";

// Colours every format can hold exactly: each channel 0 or 255.
const std::vector<Rgb> kCorners = {{255, 0, 0},   {0, 255, 0},     {0, 0, 255},   {255, 255, 0},
                                   {0, 255, 255}, {255, 255, 255}, {255, 0, 255}, {0, 0, 0}};

Image Decoded(const std::vector<uint8_t>& bytes, CropLimit crop = {}) {
  Result<Image> result = DecodeBmp(bytes, crop);
  if (!result) {
    ADD_FAILURE() << "unexpected error: " << result.error().message;
    return Image();
  }
  return std::move(result).value();
}

std::optional<Error> ErrorOf(const Result<Image>& result) {
  if (result) return std::nullopt;
  return result.error();
}

// ---------------------------------------------------------------------------
// Every depth and header kind, stored both ways up, gives the same picture.

struct FormatCase {
  const char* name;
  uint32_t header_size;
  uint16_t bits;
  uint32_t compression = kBiRgb;
  std::optional<std::array<uint32_t, 3>> masks = {};
};

class BmpFormatTest : public ::testing::TestWithParam<FormatCase> {};

// 7 by 3: odd widths make every depth pad its rows.
constexpr int32_t kW = 7;
constexpr int32_t kH = 3;

size_t CornerOf(int32_t x, int32_t y, size_t count) {
  return static_cast<size_t>(x + 2 * y) % count;
}

std::vector<uint8_t> Encode(const FormatCase& c, bool top_down) {
  BmpLayout layout = BmpLayout().HeaderSize(c.header_size).Size(kW, top_down ? -kH : kH);
  layout.bits_per_pixel = c.bits;
  layout.compression = c.compression;
  layout.masks = c.masks;
  std::function<uint32_t(int32_t, int32_t)> value;
  if (c.bits <= 8) {
    const size_t count = std::min<size_t>(kCorners.size(), size_t{1} << c.bits);
    // The full table: entries past the used ones in a contrasting colour.
    layout.colors.assign(size_t{1} << c.bits, Rgb{1, 2, 3});
    std::copy_n(kCorners.begin(), count, layout.colors.begin());
    value = [count](int32_t x, int32_t y) { return static_cast<uint32_t>(CornerOf(x, y, count)); };
  } else if (c.bits == 24) {
    value = [](int32_t x, int32_t y) { return Rgb24(kCorners[CornerOf(x, y, kCorners.size())]); };
  } else {
    std::array<uint32_t, 3> masks =
        (c.compression == kBiBitFields ? *c.masks
         : c.bits == 16                ? std::array<uint32_t, 3>{0x7C00, 0x03E0, 0x001F}
                                       : std::array<uint32_t, 3>{0xFF0000, 0xFF00, 0xFF});
    value = [masks](int32_t x, int32_t y) {
      const Rgb p = kCorners[CornerOf(x, y, kCorners.size())];
      return (p.r ? masks[0] : 0) | (p.g ? masks[1] : 0) | (p.b ? masks[2] : 0);
    };
  }
  return BuildBmp(layout, PackRows(kW, layout.height, c.bits, value));
}

TEST_P(BmpFormatTest, DecodesBothRowOrdersToThePicture) {
  const FormatCase& c = GetParam();
  const size_t count =
      c.bits <= 8 ? std::min<size_t>(kCorners.size(), size_t{1} << c.bits) : kCorners.size();
  Image expected(kW, kH);
  for (int32_t y = 0; y < kH; ++y)
    for (int32_t x = 0; x < kW; ++x) expected.set_pixel(x, y, kCorners[CornerOf(x, y, count)]);

  EXPECT_EQ(Decoded(Encode(c, false)), expected);
  // Core headers have unsigned heights: no top-down form.
  if (c.header_size != 12) {
    EXPECT_EQ(Decoded(Encode(c, true)), expected);
  }
}

const std::array<uint32_t, 3> k565 = {0xF800, 0x07E0, 0x001F};
const std::array<uint32_t, 3> k101010 = {0x3FF00000, 0x000FFC00, 0x000003FF};
const std::array<uint32_t, 3> kBgr888 = {0x000000FF, 0x0000FF00, 0x00FF0000};

INSTANTIATE_TEST_SUITE_P(
    Variants, BmpFormatTest,
    ::testing::Values(FormatCase{"core_1", 12, 1}, FormatCase{"core_4", 12, 4},
                      FormatCase{"core_8", 12, 8}, FormatCase{"core_24", 12, 24},
                      FormatCase{"info_1", 40, 1}, FormatCase{"info_4", 40, 4},
                      FormatCase{"info_8", 40, 8}, FormatCase{"info_16_555", 40, 16},
                      FormatCase{"info_24", 40, 24}, FormatCase{"info_32_888", 40, 32},
                      FormatCase{"info_16_fields_565", 40, 16, kBiBitFields, k565},
                      FormatCase{"info_32_fields_101010", 40, 32, kBiBitFields, k101010},
                      FormatCase{"v2_16_fields", 52, 16, kBiBitFields, k565},
                      FormatCase{"v3_32_fields_bgr", 56, 32, kBiBitFields, kBgr888},
                      FormatCase{"v4_16_fields", 108, 16, kBiBitFields, k565},
                      FormatCase{"v5_32_fields", 124, 32, kBiBitFields, k101010},
                      FormatCase{"v5_8", 124, 8}, FormatCase{"v5_24", 124, 24},
                      // Masks in a large header count only with BI_BITFIELDS.
                      FormatCase{"v5_32_rgb_ignores_masks", 124, 32, kBiRgb, kBgr888},
                      FormatCase{"unknown_64_byte_header", 64, 24}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Bit-field channels of any width come out as value * 255 / max.

struct MaskCase {
  const char* name;
  uint16_t bits;
  uint32_t compression;
  std::array<uint32_t, 3> masks;
  uint32_t pixel;
  Rgb expected;
};

class BmpMaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(BmpMaskTest, ScalesChannelsToEightBits) {
  const MaskCase& c = GetParam();
  BmpLayout layout = BmpLayout().Size(1, 1).Bits(c.bits).Compression(c.compression);
  if (c.compression == kBiBitFields) layout.masks = c.masks;
  const uint32_t pixel = c.pixel;
  EXPECT_EQ(
      Decoded(BuildBmp(layout, PackRows(1, 1, c.bits, [pixel](int32_t, int32_t) { return pixel; })))
          .pixel(0, 0),
      c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, BmpMaskTest,
    ::testing::Values(
        // 31 -> 255, 1 -> 8 (8.2), 16 -> 131 (131.6): rounded down.
        MaskCase{"default_555", 16, kBiRgb, {}, 0x7C00 | 1 << 5 | 16, {255, 8, 131}},
        MaskCase{"top_bit_of_555_ignored", 16, kBiRgb, {}, 0x8000, {0, 0, 0}},
        MaskCase{"fields_565", 16, kBiBitFields, k565, 0xF800 | 32 << 5 | 16, {255, 129, 131}},
        MaskCase{"narrow_3_3_2",
                 16,
                 kBiBitFields,
                 {0xE0, 0x1C, 0x03},
                 0xE0 | 3 << 2 | 1,
                 {255, 109, 85}},
        MaskCase{
            "wide_10_bits", 32, kBiBitFields, k101010, 0x3FF00000 | 512 << 10 | 1, {255, 127, 0}},
        MaskCase{"wide_16_bits",
                 32,
                 kBiBitFields,
                 {0xFFFF0000, 0x0000FF00, 0x000000F0},
                 0x80008070,
                 {127, 128, 119}},
        MaskCase{"single_bit", 32, kBiBitFields, {0x80000000, 0x1, 0x2}, 0x80000002, {255, 0, 255}},
        MaskCase{
            "empty_mask_reads_zero", 16, kBiBitFields, {0xF800, 0x07E0, 0}, 0xFFFF, {255, 255, 0}},
        MaskCase{"mask_above_16_bits",
                 16,
                 kBiBitFields,
                 {0xFF0000, 0xFF00, 0xFF},
                 0xFFFF,
                 {0, 255, 255}},
        MaskCase{"default_32_ignores_top_byte", 32, kBiRgb, {}, 0xFF123456, {0x12, 0x34, 0x56}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Colour tables and the pixel data offset.

Image IndexedRow(const BmpLayout& base, std::vector<uint32_t> indices) {
  BmpLayout layout = base;
  layout.width = static_cast<int32_t>(indices.size());
  layout.height = 1;
  return Decoded(BuildBmp(
      layout, PackRows(layout.width, 1, layout.bits_per_pixel, [&indices](int32_t x, int32_t) {
        return indices[static_cast<size_t>(x)];
      })));
}

TEST(BmpColorTableTest, ShortTableGivesBlackPastItsEnd) {
  const BmpLayout layout =
      BmpLayout().Bits(8).ColorsUsed(2).Colors(std::vector<Rgb>{{10, 20, 30}, {40, 50, 60}});
  const Image image = IndexedRow(layout, {1, 0, 2, 255});
  EXPECT_EQ(image.pixel(0, 0), (Rgb{40, 50, 60}));
  EXPECT_EQ(image.pixel(1, 0), (Rgb{10, 20, 30}));
  EXPECT_EQ(image.pixel(2, 0), (Rgb{0, 0, 0}));
  EXPECT_EQ(image.pixel(3, 0), (Rgb{0, 0, 0}));
}

TEST(BmpColorTableTest, ColorsUsedBeyondTheDepthReadsOnlyTheAddressableEntries) {
  // Reading 1000 entries would run past the end of the file.
  const BmpLayout layout =
      BmpLayout().Bits(1).ColorsUsed(1000).Colors(std::vector<Rgb>{{1, 1, 1}, {9, 9, 9}});
  const Image image = IndexedRow(layout, {1, 0});
  EXPECT_EQ(image.pixel(0, 0), (Rgb{9, 9, 9}));
  EXPECT_EQ(image.pixel(1, 0), (Rgb{1, 1, 1}));
}

TEST(BmpOffsetTest, PixelsStartAtTheDeclaredOffset) {
  BmpLayout layout = BmpLayout().Size(1, 1);
  std::vector<uint8_t> bytes = BuildBmp(layout, std::vector<uint8_t>{1, 2, 3, 0, 7, 8, 9, 0});
  PutU32(bytes, 10, 54 + 4);  // skip the first four bytes
  EXPECT_EQ(Decoded(bytes).pixel(0, 0), (Rgb{9, 8, 7}));
}

TEST(BmpOffsetTest, OffsetInsideTheHeadersMeansRightAfterThem) {
  BmpLayout layout = BmpLayout().Size(1, 1).Bits(4).Colors(std::vector<Rgb>(16, Rgb{5, 6, 7}));
  layout.pixel_offset = 0;
  EXPECT_EQ(Decoded(BuildBmp(layout, std::vector<uint8_t>{0, 0, 0, 0})).pixel(0, 0),
            (Rgb{5, 6, 7}));
}

TEST(BmpOffsetTest, OffsetPastTheEndGivesABlackPicture) {
  BmpLayout layout = BmpLayout().Size(2, 2);
  layout.pixel_offset = 0xFFFFFFFF;
  EXPECT_EQ(Decoded(BuildBmp(layout, std::vector<uint8_t>(16, 0xFF))), Image(2, 2));
}

// ---------------------------------------------------------------------------
// Pixel data that ends early loads as far as it goes; the rest stays black.

TEST(BmpShortDataTest, BottomUpKeepsTheStoredBottomRowsAndWholePixels) {
  const Rgb w{255, 255, 255};
  BmpLayout layout = BmpLayout().Size(3, 3);
  std::vector<uint8_t> rows = PackRows(3, 3, 24, [](int32_t, int32_t) { return 0xFFFFFFu; });
  rows.resize(12 + 5);  // the bottom row, and one pixel and two bytes of the middle one
  const Image image = Decoded(BuildBmp(layout, rows));
  const Image expected = [&] {
    Image e(3, 3);
    for (int32_t x = 0; x < 3; ++x) e.set_pixel(x, 2, w);
    e.set_pixel(0, 1, w);
    return e;
  }();
  EXPECT_EQ(image, expected);
}

TEST(BmpShortDataTest, TopDownKeepsTheTopRows) {
  BmpLayout layout =
      BmpLayout().Size(2, -3).Bits(1).Colors(std::vector<Rgb>{{0, 0, 0}, {255, 0, 0}});
  std::vector<uint8_t> rows = PackRows(2, -3, 1, [](int32_t, int32_t) { return 1u; });
  rows.resize(4 + 1);  // the first row and a byte of the second
  const Image image = Decoded(BuildBmp(layout, rows));
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 2; ++x)
      EXPECT_EQ(image.pixel(x, y), (y < 2 ? Rgb{255, 0, 0} : Rgb{})) << x << "," << y;
}

// ---------------------------------------------------------------------------
// Run-length encoding. Rows are written top to bottom; a hex digit is that
// table index, '.' a pixel no run wrote (black).

struct RleCase {
  const char* name;
  uint16_t bits;
  std::vector<uint8_t> data;
  std::vector<std::string> rows;  // 6 wide, 3 high
};

Rgb RleColor(int index) {
  return Rgb{static_cast<uint8_t>(10 + 15 * index), static_cast<uint8_t>(200 - 9 * index), 77};
}

class BmpRleTest : public ::testing::TestWithParam<RleCase> {};

TEST_P(BmpRleTest, DecodesRuns) {
  const RleCase& c = GetParam();
  BmpLayout layout = BmpLayout().Size(6, 3).Bits(c.bits);
  layout.compression = c.bits == 8 ? kBiRle8 : kBiRle4;
  layout.colors_used = 16;
  for (int i = 0; i < 16; ++i) layout.colors.push_back(RleColor(i));
  Image expected(6, 3);
  for (int32_t y = 0; y < 3; ++y) {
    for (int32_t x = 0; x < 6; ++x) {
      const char ch = c.rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
      if (ch != '.') expected.set_pixel(x, y, RleColor(std::stoi(std::string(1, ch), nullptr, 16)));
    }
  }
  EXPECT_EQ(Decoded(BuildBmp(layout, c.data)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Escapes, BmpRleTest,
    ::testing::Values(
        RleCase{"rle8_encoded_run", 8, {4, 5, 0, 1}, {"......", "......", "5555.."}},
        RleCase{"rle8_absolute_odd_is_padded",
                8,
                {0, 3, 1, 2, 3, 0, 2, 7, 0, 1},
                {"......", "......", "12377."}},
        RleCase{"rle8_absolute_even_unpadded",
                8,
                {0, 4, 1, 2, 3, 4, 1, 9, 0, 1},
                {"......", "......", "12349."}},
        RleCase{"rle8_end_of_line",
                8,
                {2, 1, 0, 0, 3, 2, 0, 0, 1, 3, 0, 1},
                {"3.....", "222...", "11...."}},
        RleCase{"rle8_delta", 8, {1, 1, 0, 2, 2, 1, 1, 3, 0, 1}, {"......", "...3..", "1....."}},
        RleCase{"rle8_end_of_bitmap_stops", 8, {1, 1, 0, 1, 5, 5}, {"......", "......", "1....."}},
        RleCase{"rle8_run_past_row_end_is_dropped",
                8,
                {9, 4, 2, 6, 0, 0, 1, 5, 0, 1},
                {"......", "5.....", "444444"}},
        RleCase{"rle8_data_ends_inside_run", 8, {0, 4, 1, 2}, {"......", "......", "12...."}},
        RleCase{"rle8_rows_past_the_top_ignored",
                8,
                {0, 0, 0, 0, 0, 0, 2, 8, 0, 2, 0, 5, 3, 9},
                {"......", "......", "......"}},
        RleCase{"rle8_no_end_of_bitmap", 8, {2, 1, 0, 0, 1, 2}, {"......", "2.....", "11...."}},
        RleCase{"rle4_encoded_nibbles", 4, {5, 0x12, 0, 1}, {"......", "......", "12121."}},
        RleCase{"rle4_absolute_odd_bytes_padded",
                4,
                {0, 5, 0x12, 0x34, 0x50, 0, 1, 0xF0, 0, 1},
                {"......", "......", "12345F"}},
        RleCase{"rle4_absolute_even_bytes",
                4,
                {0, 3, 0x12, 0x30, 1, 0x70, 0, 1},
                {"......", "......", "1237.."}},
        RleCase{"rle4_delta_and_end_of_line",
                4,
                {0, 2, 3, 1, 2, 0xAB, 0, 0, 1, 0xC0, 0, 1},
                {"C.....", "...AB.", "......"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BmpRleTest, TopDownRunLengthDataIsNotValid) {
  BmpLayout layout = BmpLayout().Size(2, -2).Bits(8).Compression(kBiRle8).ColorsUsed(1).Colors(
      std::vector<Rgb>{{1, 2, 3}});
  EXPECT_EQ(ErrorOf(DecodeBmp(BuildBmp(layout, std::vector<uint8_t>{2, 0, 0, 1}))),
            (Error{ErrorCause::kTopDownRle, kInvalid}));
}

// ---------------------------------------------------------------------------
// Only the top-left 580 by 290 pixels are kept, from whichever rows hold them.

Rgb Marker(int32_t x, int32_t y) {
  return Rgb{static_cast<uint8_t>(x), static_cast<uint8_t>(y),
             static_cast<uint8_t>((x >> 8) * 16 + (y >> 8))};
}

struct CropCase {
  int32_t width;
  int32_t height;  // negative: top-down
  int32_t kept_width;
  int32_t kept_height;
};

class BmpCropTest : public ::testing::TestWithParam<CropCase> {};

TEST_P(BmpCropTest, KeepsTheTopLeftPart) {
  const CropCase& c = GetParam();
  BmpLayout layout = BmpLayout().Size(c.width, c.height);
  const Image image =
      Decoded(BuildBmp(layout, PackRows(c.width, c.height, 24,
                                        [](int32_t x, int32_t y) { return Rgb24(Marker(x, y)); })),
              CropLimit{580, 290});
  ASSERT_EQ(image.width(), c.kept_width);
  ASSERT_EQ(image.height(), c.kept_height);
  for (int32_t y = 0; y < image.height(); ++y)
    for (int32_t x = 0; x < image.width(); ++x)
      ASSERT_EQ(image.pixel(x, y), Marker(x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, BmpCropTest,
    ::testing::Values(CropCase{600, 100, 580, 100}, CropCase{100, 400, 100, 290},
                      CropCase{100, -400, 100, 290}, CropCase{581, 291, 580, 290},
                      CropCase{580, 290, 580, 290}, CropCase{579, 289, 579, 289}));

TEST(BmpCropTest, FourBitRowsCutInsideAByte) {
  // 581 pixels: the kept 580 end on a byte boundary only by chance; use 3.
  BmpLayout layout = BmpLayout().Size(9, 2).Bits(4);
  for (int i = 0; i < 16; ++i) layout.colors.push_back(RleColor(i));
  const Image image = Decoded(
      BuildBmp(layout, PackRows(9, 2, 4,
                                [](int32_t x, int32_t y) { return static_cast<uint32_t>(x + y); })),
      CropLimit{3, 1});
  ASSERT_EQ(image.width(), 3);
  ASSERT_EQ(image.height(), 1);
  EXPECT_EQ(image.pixel(2, 0), RleColor(2));
}

TEST(BmpCropTest, RunLengthDataKeepsTheTopRows) {
  // Five rows of one run each, bottom row first: row r (from the bottom) is index r.
  BmpLayout layout = BmpLayout().Size(2, 5).Bits(8).Compression(kBiRle8).ColorsUsed(16);
  for (int i = 0; i < 16; ++i) layout.colors.push_back(RleColor(i));
  const Image image = Decoded(BuildBmp(layout, std::vector<uint8_t>{2, 0, 0, 0, 2, 1, 0, 0, 2, 2,
                                                                    0, 0, 2, 3, 0, 0, 2, 4, 0, 1}),
                              CropLimit{1, 2});
  ASSERT_EQ(image.width(), 1);
  ASSERT_EQ(image.height(), 2);
  EXPECT_EQ(image.pixel(0, 0), RleColor(4));
  EXPECT_EQ(image.pixel(0, 1), RleColor(3));
}

// ---------------------------------------------------------------------------
// Headers that claim far more than the file holds.

struct HugeCase {
  const char* name;
  int32_t width;
  int32_t height;
  uint16_t bits;
  uint32_t compression;
  Rgb top_left;  // what the few stored bytes make of pixel (0, 0)
};

class BmpHugeHeaderTest : public ::testing::TestWithParam<HugeCase> {};

TEST_P(BmpHugeHeaderTest, DecodesTheCropOfATinyFile) {
  const HugeCase& c = GetParam();
  BmpLayout layout = BmpLayout().Size(c.width, c.height).Bits(c.bits).Compression(c.compression);
  if (c.bits == 8) layout.colors = std::vector<Rgb>(256, Rgb{0, 0, 200});
  const Image image = Decoded(BuildBmp(layout, std::vector<uint8_t>{3, 0, 200, 255, 0, 0, 0, 0}));
  EXPECT_EQ(image.width(), 580);
  EXPECT_EQ(image.height(), 290);
  EXPECT_EQ(image.pixel(0, 0), c.top_left);
  EXPECT_EQ(image.pixel(579, 289), Rgb{});
}

constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Claims, BmpHugeHeaderTest,
    ::testing::Values(HugeCase{"million_squared_bottom_up", 1000000, 1000000, 24, kBiRgb, {}},
                      HugeCase{
                          "million_squared_top_down", 1000000, -1000000, 24, kBiRgb, {200, 0, 3}},
                      HugeCase{"int_max_bottom_up", kMaxInt, kMaxInt, 32, kBiRgb, {}},
                      HugeCase{"int_max_top_down", kMaxInt, -kMaxInt, 32, kBiRgb, {200, 0, 3}},
                      HugeCase{"int_max_rle8", kMaxInt, kMaxInt, 8, kBiRle8, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Failures and their exact messages.

struct FailureCase {
  const char* name;
  std::function<std::vector<uint8_t>()> bytes;
  Error expected;
};

class BmpFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(BmpFailureTest, ReportsTheCauseAndTheMessage) {
  EXPECT_EQ(ErrorOf(DecodeBmp(GetParam().bytes())), GetParam().expected);
}

const Error kCutShort{ErrorCause::kStreamRead, kStreamReadError};
Error Invalid(ErrorCause cause) { return Error{cause, kInvalid}; }

std::vector<uint8_t> Valid24() { return BuildBmp(BmpLayout().Size(1, 1), std::vector<uint8_t>(4)); }

std::vector<uint8_t> With(BmpLayout layout,
                          std::vector<uint8_t> pixels = std::vector<uint8_t>(64)) {
  return BuildBmp(layout, pixels);
}

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

std::vector<uint8_t> Patched(std::vector<uint8_t> bytes, size_t at, uint32_t value) {
  PutU32(bytes, at, value);
  return bytes;
}

const BmpLayout kEightBit = BmpLayout().Bits(8).Colors(std::vector<Rgb>(256));

INSTANTIATE_TEST_SUITE_P(
    Cases, BmpFailureTest,
    ::testing::Values(
        FailureCase{"ends_inside_header_size", [] { return Cut(Valid24(), 16); }, kCutShort},
        FailureCase{"ends_inside_info_header", [] { return Cut(Valid24(), 14 + 30); }, kCutShort},
        FailureCase{"ends_inside_v5_header",
                    [] { return Cut(With(BmpLayout().HeaderSize(124)), 14 + 100); }, kCutShort},
        FailureCase{"ends_inside_core_header",
                    [] { return Cut(With(BmpLayout().HeaderSize(12)), 14 + 10); }, kCutShort},
        FailureCase{"ends_inside_color_table", [] { return Cut(With(kEightBit), 54 + 1023); },
                    kCutShort},
        FailureCase{"ends_inside_core_color_table",
                    [] {
                      return Cut(
                          With(BmpLayout().HeaderSize(12).Bits(4).Colors(std::vector<Rgb>(16))),
                          26 + 40);
                    },
                    kCutShort},
        FailureCase{"short_table_claims_more",
                    [] {
                      return Cut(
                          With(BmpLayout().Bits(8).ColorsUsed(20).Colors(std::vector<Rgb>(20))),
                          54 + 70);
                    },
                    kCutShort},
        FailureCase{"ends_inside_masks",
                    [] {
                      return Cut(With(BmpLayout().Bits(16).Compression(kBiBitFields).Masks(k565)),
                                 54 + 8);
                    },
                    kCutShort},
        FailureCase{"bad_magic", [] { return Patched(Valid24(), 0, 0x0000'4142); },
                    Invalid(ErrorCause::kNotBitmap)},
        FailureCase{"bad_magic_in_14_bytes",
                    [] { return Cut(Patched(Valid24(), 0, 0x0000'4D42 ^ 0x0100), 14); },
                    Invalid(ErrorCause::kNotBitmap)},
        FailureCase{"planes_2", [] { return With(BmpLayout().Planes(2)); },
                    Invalid(ErrorCause::kPlaneCount)},
        FailureCase{"planes_0", [] { return With(BmpLayout().Planes(0)); },
                    Invalid(ErrorCause::kPlaneCount)},
        FailureCase{"core_planes_2", [] { return With(BmpLayout().HeaderSize(12).Planes(2)); },
                    Invalid(ErrorCause::kPlaneCount)},
        // Checked before the table is read: the header is at fault, not the length.
        FailureCase{"planes_2_and_ends_inside_color_table",
                    [] {
                      BmpLayout l = kEightBit;
                      l.planes = 2;
                      return Cut(With(l), 54 + 10);
                    },
                    Invalid(ErrorCause::kPlaneCount)},
        FailureCase{"width_0", [] { return With(BmpLayout().Size(0, 1)); },
                    Invalid(ErrorCause::kDimensions)},
        FailureCase{"core_width_0", [] { return With(BmpLayout().HeaderSize(12).Size(0, 1)); },
                    Invalid(ErrorCause::kDimensions)},
        FailureCase{"width_negative", [] { return With(BmpLayout().Size(-5, 1)); },
                    Invalid(ErrorCause::kDimensions)},
        FailureCase{"height_0", [] { return With(BmpLayout().Size(1, 0)); },
                    Invalid(ErrorCause::kDimensions)},
        FailureCase{"height_int_min",
                    [] { return With(BmpLayout().Size(1, std::numeric_limits<int32_t>::min())); },
                    Invalid(ErrorCause::kDimensions)},
        FailureCase{"bits_0", [] { return With(BmpLayout().Bits(0)); },
                    Invalid(ErrorCause::kBitDepth)},
        FailureCase{"bits_2", [] { return With(BmpLayout().Bits(2).Colors(std::vector<Rgb>(4))); },
                    Invalid(ErrorCause::kBitDepth)},
        FailureCase{"bits_64", [] { return With(BmpLayout().Bits(64)); },
                    Invalid(ErrorCause::kBitDepth)},
        FailureCase{"compression_jpeg", [] { return With(BmpLayout().Compression(4)); },
                    Invalid(ErrorCause::kCompression)},
        FailureCase{"compression_png", [] { return With(BmpLayout().Compression(5)); },
                    Invalid(ErrorCause::kCompression)},
        FailureCase{"compression_huge", [] { return With(BmpLayout().Compression(0xFFFFFFFF)); },
                    Invalid(ErrorCause::kCompression)},
        FailureCase{"rle8_at_4_bits",
                    [] {
                      return With(
                          BmpLayout().Bits(4).Compression(kBiRle8).Colors(std::vector<Rgb>(16)));
                    },
                    Invalid(ErrorCause::kBitDepth)},
        FailureCase{"rle4_at_8_bits",
                    [] {
                      BmpLayout l = kEightBit;
                      l.compression = kBiRle4;
                      return With(l);
                    },
                    Invalid(ErrorCause::kBitDepth)},
        FailureCase{"rle4_top_down",
                    [] {
                      return With(BmpLayout().Size(2, -2).Bits(4).Compression(kBiRle4).Colors(
                          std::vector<Rgb>(16)));
                    },
                    Invalid(ErrorCause::kTopDownRle)},
        FailureCase{"bit_fields_at_24_bits",
                    [] { return With(BmpLayout().Compression(kBiBitFields).Masks(k565)); },
                    Invalid(ErrorCause::kBitDepth)},
        FailureCase{"header_size_0", [] { return With(BmpLayout().HeaderSize(0)); },
                    Invalid(ErrorCause::kHeaderSize)},
        FailureCase{"header_size_16", [] { return With(BmpLayout().HeaderSize(16)); },
                    Invalid(ErrorCause::kHeaderSize)},
        FailureCase{"header_size_39", [] { return With(BmpLayout().HeaderSize(39)); },
                    Invalid(ErrorCause::kHeaderSize)},
        FailureCase{"header_size_absurd", [] { return Patched(Valid24(), 14, 0xFFFFFFF0); },
                    Invalid(ErrorCause::kHeaderSize)}),
    [](const auto& info) { return std::string(info.param.name); });

class BmpTinyFileTest : public ::testing::TestWithParam<size_t> {};

TEST_P(BmpTinyFileTest, OneToThirteenBytesIsAReadError) {
  EXPECT_EQ(ErrorOf(DecodeBmp(Cut(Valid24(), GetParam()))), kCutShort);
}

INSTANTIATE_TEST_SUITE_P(Lengths, BmpTinyFileTest, ::testing::Range<size_t>(1, 14));

TEST(BmpDecoderTest, EmptyInputIsAnEmptyPicture) { EXPECT_EQ(Decoded({}), Image()); }

// ---------------------------------------------------------------------------
// Files.

class BmpFileTest : public ::testing::Test {
 protected:
  testing::TempDir dir_{"bmp_file_test"};
};

TEST_F(BmpFileTest, MissingFileNamesThePathAndTheSystemReason) {
  const std::filesystem::path path = dir_ / "no_such_dir" / "missing.bmp";
  EXPECT_EQ(ErrorOf(LoadBmpFile(path)),
            (Error{ErrorCause::kCannotOpen,
                   "Cannot open file \"" + path.string() + "\". No such file or directory"}));
}

// The reason is the system's own words: POSIX systems open a directory, and
// the loader refuses it as one; Windows refuses to open it at all.
TEST_F(BmpFileTest, DirectoryCannotBeOpened) {
  const std::optional<Error> error = ErrorOf(LoadBmpFile(dir_.path()));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->cause, ErrorCause::kCannotOpen);
  const std::string start = "Cannot open file \"" + dir_.path().string() + "\". ";
  EXPECT_THAT(error->message,
              ::testing::AnyOf(start + "Is a directory", start + "Permission denied"));
}

TEST_F(BmpFileTest, ZeroByteFileIsAnEmptyPicture) {
  const Result<Image> result = LoadBmpFile(dir_.Write("empty.bmp", {}));
  ASSERT_TRUE(result);
  EXPECT_EQ(*result, Image());
}

// Same outcome: the same picture, or the same failure.
void ExpectSameResult(const Result<Image>& from_file, const Result<Image>& from_memory) {
  ASSERT_EQ(from_file.ok(), from_memory.ok());
  if (from_file) {
    EXPECT_EQ(*from_file, *from_memory);
  } else {
    EXPECT_EQ(from_file.error(), from_memory.error());
  }
}

TEST_F(BmpFileTest, FileGivesWhatTheSameBytesGiveInMemory) {
  // Bottom-up and wider than the crop: the file reader seeks over row tails
  // and over the rows below the crop.
  Image wide(700, 400);
  for (int32_t y = 0; y < wide.height(); ++y)
    for (int32_t x = 0; x < wide.width(); ++x) wide.set_pixel(x, y, Marker(x, y));
  BmpLayout rle = BmpLayout().Size(4, 2).Bits(4).Compression(kBiRle4).ColorsUsed(16);
  for (int i = 0; i < 16; ++i) rle.colors.push_back(RleColor(i));
  for (const auto& bytes :
       {EncodeBmp24(wide),
        BuildBmp(rle, std::vector<uint8_t>{3, 0x12, 0, 0, 0, 3, 0x45, 0x60, 0, 1}),
        Cut(EncodeBmp24(wide), 54 + 700 * 3 * 300 + 17), Cut(Valid24(), 20)}) {
    ExpectSameResult(LoadBmpFile(dir_.Write("same.bmp", bytes)), DecodeBmp(bytes));
  }
}

// Names are opened as the file system spells them: bytes that are no text
// in any encoding, and letters outside ASCII.
struct NameCase {
  const char* label;
  std::filesystem::path name;
};

class BmpFileNameTest : public BmpFileTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(BmpFileNameTest, PictureLoads) {
  const Image picture = testing::SolidImage(3, 2, Rgb{200, 100, 50});
  const Result<Image> loaded = LoadBmpFile(testing::WriteBmp(dir_, GetParam().name, picture));
  ASSERT_TRUE(loaded) << loaded.error().message;
  EXPECT_EQ(*loaded, picture);
}

INSTANTIATE_TEST_SUITE_P(Names, BmpFileNameTest,
                         ::testing::Values(NameCase{"not_utf8", "\xff\xfe.bmp"},
                                           NameCase{"cyrillic", u8"рисунок.bmp"}),
                         [](const auto& info) { return std::string(info.param.label); });

// The name the file system holds is the Cyrillic one, not its bytes read in
// another code page: on Windows the streams and the loader take the path
// through the wide API.
TEST_F(BmpFileTest, CyrillicNameIsTheNameOnDiskAndLoads) {
  const std::filesystem::path name = u8"рисунок.bmp";
  const Image picture = testing::SolidImage(3, 2, Rgb{200, 100, 50});
  testing::WriteBmp(dir_, name, picture);
  // As UTF-8 bytes in a std::string, which GoogleTest prints as text.
  std::vector<std::string> on_disk;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    const std::u8string utf8 = entry.path().filename().u8string();
    on_disk.emplace_back(utf8.begin(), utf8.end());
  }
  EXPECT_EQ(on_disk, std::vector<std::string>{"рисунок.bmp"});
  const Result<Image> loaded = LoadBmpFile(dir_ / name);
  ASSERT_TRUE(loaded) << loaded.error().message;
  EXPECT_EQ(*loaded, picture);
}

// The message, which the program shows as UTF-8 on every system, names a
// missing Cyrillic file in its own letters.
TEST_F(BmpFileTest, MissingCyrillicNameIsShownInItsLetters) {
  EXPECT_EQ(ErrorOf(LoadBmpFile(dir_ / u8"нет.bmp")),
            (Error{ErrorCause::kCannotOpen, "Cannot open file \"" + (dir_ / "").string() +
                                                "нет.bmp\". No such file or directory"}));
}

TEST_F(BmpFileTest, MissingNameThatIsNotTextShowsReplacementCharacters) {
  EXPECT_EQ(ErrorOf(LoadBmpFile(dir_ / testing::NameThatIsNotText("-missing.bmp"))),
            (Error{ErrorCause::kCannotOpen,
                   "Cannot open file \"" + PathForDisplay(dir_ / "") +
                       "\uFFFD\uFFFD-missing.bmp\". No such file or directory"}));
}

}  // namespace
}  // namespace dotweaver
