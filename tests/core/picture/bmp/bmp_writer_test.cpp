#include "core/picture/bmp/bmp_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/picture/bmp/bmp_decoder.h"
#include "support/printers.h"
#include "support/temp_files.h"

namespace dotweaver {
namespace {

// Neighbouring pixels differ in every channel, so a swapped channel, a
// shifted row or a flipped picture shows.
Image Pattern(int32_t width, int32_t height) {
  Image image(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      image.set_pixel(x, y,
                      Rgb{static_cast<uint8_t>(40 * x + y), static_cast<uint8_t>(70 * y + 3),
                          static_cast<uint8_t>(x * y + 200)});
    }
  }
  return image;
}

class BmpWriterWidthTest : public ::testing::TestWithParam<int32_t> {};

// Widths 1 to 4 need 1, 2, 3 and 0 bytes of padding a row.
TEST_P(BmpWriterWidthTest, DecodesToThePicture) {
  const Image picture = Pattern(GetParam(), 3);
  const std::vector<uint8_t> bytes = EncodeBmp24(picture);
  const size_t stride = (static_cast<size_t>(GetParam()) * 3 + 3) / 4 * 4;
  EXPECT_EQ(bytes.size(), 54 + 3 * stride);
  const Result<Image> decoded = DecodeBmp(bytes);
  ASSERT_TRUE(decoded) << decoded.error().message;
  EXPECT_EQ(*decoded, picture);
}

INSTANTIATE_TEST_SUITE_P(Widths, BmpWriterWidthTest, ::testing::Values(1, 2, 3, 4));

TEST(BmpWriterTest, HeaderFieldsDescribeThePicture) {
  const std::vector<uint8_t> bytes = EncodeBmp24(Pattern(5, 2));
  const auto u32 = [&bytes](size_t at) {
    return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
           uint32_t{bytes[at + 3]} << 24;
  };
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  EXPECT_EQ(u32(2), bytes.size());
  EXPECT_EQ(u32(10), 54u);
  EXPECT_EQ(u32(14), 40u);
  EXPECT_EQ(u32(18), 5u);
  EXPECT_EQ(u32(22), 2u);  // positive: bottom-up
  EXPECT_EQ(u32(34), 2u * 16);
  EXPECT_EQ(u32(38), 3780u);  // 96 dpi
}

TEST(BmpWriterTest, FileHoldsTheEncodedBytes) {
  const testing::TempDir dir("bmp_writer_test");
  const Image picture = Pattern(7, 5);
  ASSERT_TRUE(WriteBmp24File(picture, dir / "out.bmp"));
  std::ifstream file(dir / "out.bmp", std::ios::binary);
  const std::vector<uint8_t> written{std::istreambuf_iterator<char>(file),
                                     std::istreambuf_iterator<char>()};
  EXPECT_EQ(written, EncodeBmp24(picture));
}

TEST(BmpWriterTest, UncreatableFileNamesThePathAndTheSystemReason) {
  const testing::TempDir dir("bmp_writer_test");
  const std::filesystem::path path = dir / "no_such_dir" / "out.bmp";
  const Result<> written = WriteBmp24File(Pattern(1, 1), path);
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error(),
            (Error{ErrorCause::kCannotWrite,
                   "Cannot create file \"" + path.string() + "\". No such file or directory"}));
}

}  // namespace
}  // namespace dotweaver
