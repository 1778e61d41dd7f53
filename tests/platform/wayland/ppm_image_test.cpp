#include "platform/wayland/ppm_image.h"

#include <gtest/gtest.h>

#include <string>

namespace dotweaver::platform {
namespace {

TEST(PpmImage, ReadsGrimsPictures) {
  // A zero byte among the pixels.
  const std::string bytes =
      std::string("P6\n2 1\n255\n") + std::string("\x01\x02\x03\xFF\x00\x80", 6);
  const auto image = ParsePpm(bytes);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 2);
  EXPECT_EQ(image->height, 1);
  EXPECT_EQ(image->rgb, (std::vector<uint8_t>{1, 2, 3, 255, 0, 128}));
}

TEST(PpmImage, HeaderMayHoldCommentsAndAnyWhiteSpace) {
  const auto image = ParsePpm(std::string("P6 # made by a test\n1\t1 255 ") + "abc");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->rgb, (std::vector<uint8_t>{'a', 'b', 'c'}));
}

class BadPpm : public ::testing::TestWithParam<std::string> {};

TEST_P(BadPpm, IsRefused) { EXPECT_FALSE(ParsePpm(GetParam())); }

INSTANTIATE_TEST_SUITE_P(Bytes, BadPpm,
                         ::testing::Values("", "P5\n1 1\n255\nabc", "P6\n1 1\n65535\nabcdef",
                                           "P6\n2 1\n255\nabc", "P6\n1\n255\nabc", "P6\n1 1\n255",
                                           "P6\n99999999999 1\n255\n"));

}  // namespace
}  // namespace dotweaver::platform
