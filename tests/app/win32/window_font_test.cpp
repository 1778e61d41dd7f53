#include <gtest/gtest.h>

#include <string>

#include "app/win32/window_font_choice.h"

namespace dotweaver::app {
namespace {

struct FontCase {
  const char* name;
  FontFamilyOnSystem ms_sans_serif;
  FontFamilyOnSystem microsoft_sans_serif;
  std::wstring chosen;
};

class WindowFontChoiceTest : public ::testing::TestWithParam<FontCase> {};

TEST_P(WindowFontChoiceTest, TakesTheFirstFamilyWithCyrillicLetters) {
  const FontCase& c = GetParam();
  EXPECT_EQ(ChooseWindowFontFamily(c.ms_sans_serif, c.microsoft_sans_serif, L"Segoe UI"), c.chosen);
}

constexpr FontFamilyOnSystem kMissing{};
constexpr FontFamilyOnSystem kWithoutCyrillic{true, false};
constexpr FontFamilyOnSystem kWithCyrillic{true, true};

INSTANTIATE_TEST_SUITE_P(
    Systems, WindowFontChoiceTest,
    ::testing::Values(
        FontCase{"cyrillic_locale", kWithCyrillic, kWithCyrillic, L"MS Sans Serif"},
        FontCase{"western_locale", kWithoutCyrillic, kWithCyrillic, L"Microsoft Sans Serif"},
        FontCase{"bitmap_font_alone", kWithCyrillic, kMissing, L"MS Sans Serif"},
        FontCase{"neither_with_cyrillic", kWithoutCyrillic, kWithoutCyrillic, L"Segoe UI"},
        FontCase{"neither_installed", kMissing, kMissing, L"Segoe UI"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dotweaver::app
