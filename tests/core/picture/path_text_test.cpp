#include "core/picture/path_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <type_traits>

namespace dotweaver {
namespace {

// U+FFFD as UTF-8: one for every byte outside a valid sequence.
#define R "\xEF\xBF\xBD"

struct DisplayCase {
  const char* name;
  std::string bytes;
  std::string shown;
  friend void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }
};

constexpr bool kNamesAreBytes = std::is_same_v<std::filesystem::path::value_type, char>;

class PathForDisplayTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(PathForDisplayTest, ShowsValidTextAndReplacesEveryBadByte) {
  if (!kNamesAreBytes) GTEST_SKIP() << "names are UTF-16 here";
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

struct UnitsCase {
  const char* name;
  std::u16string units;
  std::string shown;
  friend void PrintTo(const UnitsCase& c, std::ostream* os) { *os << c.name; }
};

class PathUnitsForDisplayTest : public ::testing::TestWithParam<UnitsCase> {};

TEST_P(PathUnitsForDisplayTest, ShowsValidTextAndReplacesEveryUnpairedSurrogate) {
  if (kNamesAreBytes) GTEST_SKIP() << "names are bytes here";
  const std::filesystem::path::string_type native(GetParam().units.begin(), GetParam().units.end());
  EXPECT_EQ(PathForDisplay(std::filesystem::path(native)), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Units, PathUnitsForDisplayTest,
    ::testing::Values(UnitsCase{"ascii", u"C:\\picture.bmp", "C:\\picture.bmp"},
                      UnitsCase{"letters_and_a_pair", u"рисунок-€-\U0001F3A8.bmp",
                                "рисунок-€-\xF0\x9F\x8E\xA8.bmp"},
                      UnitsCase{"lone_high_surrogate", u"a\xD83Cz", "a" R "z"},
                      UnitsCase{"lone_low_surrogate_at_the_end", u"a\xDFA8", "a" R},
                      UnitsCase{"pair_in_the_wrong_order", u"\xDFA8\xD83C", R R}),
    [](const auto& info) { return std::string(info.param.name); });

#undef R

}  // namespace
}  // namespace dotweaver
