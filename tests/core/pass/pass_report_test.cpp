#include "core/pass/pass_report.h"

#include <gtest/gtest.h>

#include <string>

#include "core/pass/pass_options.h"

namespace dotweaver {
namespace {

struct TextCase {
  const char* name;
  PassReport report;
  std::string text;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class PassReportTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(PassReportTextTest, TellsWhatTheCheckFound) {
  EXPECT_EQ(PassReportText(GetParam().report), GetParam().text);
}

PassReport WithGrid(PassReport report, EditorGridOutcome grid) {
  report.grid = grid;
  return report;
}

PassReport Verified(int32_t repaired, int32_t still_wrong, int32_t under_main_window = 0,
                    int32_t off_screen = 0, bool interrupted = false) {
  PassReport report;
  report.verified = true;
  report.interrupted = interrupted;
  report.checked = 1000;
  report.repaired = repaired;
  report.still_wrong = still_wrong;
  report.under_main_window = under_main_window;
  report.off_screen = off_screen;
  return report;
}

INSTANTIATE_TEST_SUITE_P(
    Reports, PassReportTextTest,
    ::testing::Values(
        TextCase{"NotVerified", PassReport{}, ""},
        TextCase{"GridLearned", WithGrid(PassReport{}, EditorGridOutcome::kLearned), ""},
        TextCase{"GridNotLearned", WithGrid(PassReport{}, EditorGridOutcome::kNotLearned),
                 kGridNotLearnedText},
        TextCase{"VerifiedGridNotLearned", WithGrid(Verified(0, 0), EditorGridOutcome::kNotLearned),
                 std::string("Проверка: все пиксели совпадают. ") + kGridNotLearnedText},
        TextCase{"AllRightAtOnce", Verified(0, 0), "Проверка: все пиксели совпадают."},
        TextCase{"AllRepaired", Verified(12, 0),
                 "Проверка: исправлено 12 пикселей; все пиксели совпадают."},
        TextCase{"OneRepaired", Verified(1, 0),
                 "Проверка: исправлен 1 пиксель; все пиксели совпадают."},
        TextCase{"TwentyOneRepaired", Verified(21, 0),
                 "Проверка: исправлен 21 пиксель; все пиксели совпадают."},
        TextCase{"ThreeRepaired", Verified(3, 0),
                 "Проверка: исправлено 3 пикселя; все пиксели совпадают."},
        TextCase{"ElevenToFourteenTakeTheGenitive", Verified(113, 0),
                 "Проверка: исправлено 113 пикселей; все пиксели совпадают."},
        TextCase{"SomeLeftSomeHidden", Verified(12, 7, 40),
                 "Проверка: исправлено 12 пикселей; осталось неверных: 7; не проверено (под "
                 "окном Dotweaver): 40."},
        TextCase{"NoneRepairedOffScreen", Verified(0, 0, 0, 9),
                 "Проверка: все проверенные пиксели совпадают; не проверено (за краем экрана): "
                 "9."},
        TextCase{"Interrupted", Verified(2, 5, 0, 0, true),
                 "Проверка прервана: исправлено 2 пикселя; неверных при последней проверке: 5."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RepairProgressTextTest, CountsTheRepairedPixels) {
  EXPECT_EQ(RepairProgressText(3, 12), "Исправление: 3 пикселей из 12");
}

TEST(PaceTest, NamesAndPausesGoBothWays) {
  for (Pace pace : {Pace::kOriginal, Pace::kFast, Pace::kFastest}) {
    EXPECT_EQ(PaceNamed(PaceName(pace)), pace);
  }
  EXPECT_EQ(PauseOf(Pace::kOriginal), kActionPauseMs);
  EXPECT_EQ(PauseOf(Pace::kFast), 5);
  EXPECT_EQ(PauseOf(Pace::kFastest), 0);
  EXPECT_FALSE(PaceNamed("Fast").has_value());
  EXPECT_FALSE(PaceNamed("").has_value());
}

TEST(PaceTest, PaletteIsCheckedAtEveryPaceButTheOriginalOrWhenVerifying) {
  EXPECT_FALSE(ChecksPaletteSelection(PassOptions{}));
  EXPECT_TRUE(ChecksPaletteSelection(PassOptions{kActionPauseMs, true}));
  EXPECT_TRUE(ChecksPaletteSelection(PassOptions{PauseOf(Pace::kFast), false}));
  EXPECT_TRUE(ChecksPaletteSelection(PassOptions{PauseOf(Pace::kFastest), false}));
  EXPECT_TRUE(ChecksPaletteSelection(PassOptions{40, false}));
}

}  // namespace
}  // namespace dotweaver
