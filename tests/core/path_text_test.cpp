#include "core/path_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace dotweaver {
namespace {

// U+FFFD as UTF-8: one for every byte outside a valid sequence.
#define R "\xEF\xBF\xBD"

struct DisplayCase {
  const char* name;
  std::string bytes;
  std::string shown;
};

class PathForDisplayTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(PathForDisplayTest, ShowsValidTextAndReplacesEveryBadByte) {
  EXPECT_EQ(PathForDisplay(std::filesystem::path(GetParam().bytes)), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, PathForDisplayTest,
    ::testing::Values(
        DisplayCase{"ascii", "/tmp/picture.bmp", "/tmp/picture.bmp"},
        DisplayCase{"two_three_and_four_byte_letters", "/tmp/рисунок-€-\xF0\x9F\x8E\xA8.bmp",
                    "/tmp/рисунок-€-\xF0\x9F\x8E\xA8.bmp"},
        DisplayCase{"bytes_that_start_nothing", "/tmp/\xff\xfe.bmp", "/tmp/" R R ".bmp"},
        DisplayCase{"stray_continuation_byte", "a\x80z", "a" R "z"},
        DisplayCase{"sequence_cut_by_another_character", "a\xE2\x82z", "a" R R "z"},
        DisplayCase{"sequence_cut_by_the_end", "a\xD1", "a" R},
        DisplayCase{"overlong_slash", "a\xC0\xAFz", "a" R R "z"},
        DisplayCase{"overlong_three_bytes", "\xE0\x80\xAF", R R R},
        DisplayCase{"surrogate", "\xED\xA0\x80.bmp", R R R ".bmp"},
        DisplayCase{"past_the_last_code_point", "\xF4\x90\x80\x80", R R R R},
        DisplayCase{"last_code_point_kept", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"}),
    [](const auto& info) { return std::string(info.param.name); });

#undef R

}  // namespace
}  // namespace dotweaver
