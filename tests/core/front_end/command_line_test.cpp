#include "core/front_end/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/picture/path_text.h"

namespace dotweaver {
namespace {

struct GoodCase {
  const char* name;
  std::vector<std::string_view> args;
  CommandLineRequest request;
  std::optional<int32_t> pause_ms;
  std::optional<bool> verify;
  std::optional<bool> fit = std::nullopt;
  std::optional<bool> dither = std::nullopt;
  std::optional<std::string> picture = std::nullopt;
  std::optional<int32_t> scale_thousandths = std::nullopt;
};

void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }

class CommandLineTest : public ::testing::TestWithParam<GoodCase> {};

TEST_P(CommandLineTest, GivesTheRequestAndTheChoicesForThisRun) {
  const Result<CommandLine> line = ParseCommandLine(GetParam().args);
  ASSERT_TRUE(line) << line.error().message;
  EXPECT_EQ(line->request, GetParam().request);
  EXPECT_EQ(line->overrides.pause_ms, GetParam().pause_ms);
  EXPECT_EQ(line->overrides.verify, GetParam().verify);
  EXPECT_EQ(line->overrides.fit, GetParam().fit);
  EXPECT_EQ(line->overrides.dither, GetParam().dither);
  if (GetParam().picture) {
    ASSERT_TRUE(line->picture);
    EXPECT_EQ(*line->picture, PathFromNarrow(*GetParam().picture));
  } else {
    EXPECT_FALSE(line->picture);
  }
  const std::optional<DisplayScale> scale =
      GetParam().scale_thousandths ? DisplayScale::FromThousandths(*GetParam().scale_thousandths)
                                   : std::nullopt;
  EXPECT_EQ(line->overrides.scale, scale);
}

using R = CommandLineRequest;

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(
        GoodCase{"Nothing", {}, R::kRun, std::nullopt, std::nullopt},
        GoodCase{"Fastest", {"--pace", "0"}, R::kRun, 0, std::nullopt},
        GoodCase{"PaceWithEquals", {"--pace=5"}, R::kRun, 5, std::nullopt},
        GoodCase{"AnyPause", {"--pace", "120"}, R::kRun, 120, std::nullopt},
        GoodCase{"Verify", {"--verify"}, R::kRun, std::nullopt, true},
        GoodCase{"Both", {"--verify", "--pace", "50"}, R::kRun, 50, true},
        GoodCase{
            "FitAndDither", {"--dither", "--fit"}, R::kRun, std::nullopt, std::nullopt, true, true},
        GoodCase{"LastPaceWins", {"--pace", "5", "--pace", "0"}, R::kRun, 0, std::nullopt},
        GoodCase{"Help", {"--help"}, R::kHelp, std::nullopt, std::nullopt},
        GoodCase{"ShortHelp", {"-h"}, R::kHelp, std::nullopt, std::nullopt},
        GoodCase{"Version", {"--version"}, R::kVersion, std::nullopt, std::nullopt},
        GoodCase{
            "HelpWinsOverVersion", {"--version", "--help"}, R::kHelp, std::nullopt, std::nullopt},
        GoodCase{"HelpWithChoices", {"--pace", "0", "--help"}, R::kHelp, 0, std::nullopt},
        GoodCase{
            "Picture", {"picture.png"}, R::kRun, std::nullopt, std::nullopt, {}, {}, "picture.png"},
        GoodCase{"PictureAmongOptions",
                 {"--verify", "dir/a b.bmp", "--pace", "5"},
                 R::kRun,
                 5,
                 true,
                 {},
                 {},
                 "dir/a b.bmp"},
        GoodCase{"PictureAfterOptionsEnd",
                 {"--fit", "--", "--odd name.bmp"},
                 R::kRun,
                 std::nullopt,
                 std::nullopt,
                 true,
                 {},
                 "--odd name.bmp"},
        GoodCase{"CyrillicPicture",
                 {"рисунок.bmp"},
                 R::kRun,
                 std::nullopt,
                 std::nullopt,
                 {},
                 {},
                 "рисунок.bmp"},
        GoodCase{"HelpWithPicture",
                 {"a.bmp", "-h"},
                 R::kHelp,
                 std::nullopt,
                 std::nullopt,
                 {},
                 {},
                 "a.bmp"},
        GoodCase{"Scale", {"--scale", "1.25"}, R::kRun, {}, {}, {}, {}, {}, 1250},
        GoodCase{"ScaleWithEquals", {"--scale=2"}, R::kRun, {}, {}, {}, {}, {}, 2000},
        GoodCase{"LargestScale", {"--scale", "4.000"}, R::kRun, {}, {}, {}, {}, {}, 4000},
        GoodCase{"SmallestScale", {"--scale", "0.001"}, R::kRun, {}, {}, {}, {}, {}, 1},
        GoodCase{"ScaleWithTheOthers",
                 {"--verify", "--scale", "1.5", "--pace", "5"},
                 R::kRun,
                 5,
                 true,
                 {},
                 {},
                 {},
                 1500}),
    [](const auto& info) { return std::string(info.param.name); });

constexpr const char* kBadScale =
    "dotweaver: --scale takes a number above 0 and at most 4 with at most three decimals, such "
    "as 1.25, not ";

struct BadCase {
  const char* name;
  std::vector<std::string_view> args;
  std::string message;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadCommandLineTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadCommandLineTest, NamesWhatIsWrong) {
  const Result<CommandLine> line = ParseCommandLine(GetParam().args);
  ASSERT_FALSE(line);
  EXPECT_EQ(line.error(), (Error{ErrorCause::kBadCommandLine, GetParam().message}));
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, BadCommandLineTest,
    ::testing::Values(
        BadCase{"UnknownOption", {"--fast"}, "dotweaver: unknown option \"--fast\""},
        BadCase{"UnknownShortOption", {"-v"}, "dotweaver: unknown option \"-v\""},
        BadCase{"ToolkitOption", {"-platform", "xcb"}, "dotweaver: unknown option \"-platform\""},
        BadCase{"UnknownAfterHelp", {"--help", "--fast"}, "dotweaver: unknown option \"--fast\""},
        BadCase{"TwoPictures",
                {"a.bmp", "--fit", "b.bmp"},
                "dotweaver: one picture at most, not also \"b.bmp\""},
        BadCase{"SecondPictureAfterOptionsEnd",
                {"a.bmp", "--", "--help"},
                "dotweaver: one picture at most, not also \"--help\""},
        BadCase{"LoneDash", {"-"}, "dotweaver: unknown option \"-\""},
        BadCase{"PaceWithoutValue", {"--pace"}, "dotweaver: --pace needs a number of milliseconds"},
        BadCase{"NegativePace",
                {"--pace", "-1"},
                "dotweaver: --pace takes a whole number of milliseconds >= 0, not \"-1\""},
        BadCase{"NamedPace",
                {"--pace", "fast"},
                "dotweaver: --pace takes a whole number of milliseconds >= 0, not \"fast\""},
        BadCase{"PaceTooLarge",
                {"--pace=2147483648"},
                "dotweaver: --pace takes a whole number of milliseconds >= 0, not "
                "\"2147483648\""},
        BadCase{"EmptyPace",
                {"--pace="},
                "dotweaver: --pace takes a whole number of milliseconds >= 0, not \"\""},
        BadCase{"ScaleWithoutValue",
                {"--scale"},
                "dotweaver: --scale needs a display scale, such as 1.25"},
        BadCase{"ScaleZero", {"--scale", "0"}, kBadScale + std::string("\"0\"")},
        BadCase{"ScaleAboveFour", {"--scale", "4.001"}, kBadScale + std::string("\"4.001\"")},
        BadCase{"NegativeScale", {"--scale=-1"}, kBadScale + std::string("\"-1\"")},
        BadCase{"ScaleAsPerCent", {"--scale", "125%"}, kBadScale + std::string("\"125%\"")},
        BadCase{
            "ScaleWithFourDecimals", {"--scale", "1.2500"}, kBadScale + std::string("\"1.2500\"")},
        BadCase{"ScaleWithDecimalComma", {"--scale", "1,25"}, kBadScale + std::string("\"1,25\"")},
        BadCase{"ScaleEndingInAPoint", {"--scale", "1."}, kBadScale + std::string("\"1.\"")},
        BadCase{"EmptyScale", {"--scale="}, kBadScale + std::string("\"\"")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineHelpTest, NamesEveryOptionAndThatNoneIsStored) {
  const std::string help = CommandLineHelp();
  EXPECT_EQ(help.rfind(kCommandLineUsage, 0), 0u);
  for (const char* option : {"--pace MS", "--verify", "--fit", "--dither", "--scale S", "--help",
                             "--version", "PICTURE", "not stored"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(help.back(), '\n');
  EXPECT_EQ(VersionLine("0.3"), "dotweaver 0.3\n");
}

}  // namespace
}  // namespace dotweaver
