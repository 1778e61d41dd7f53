// Passes at a fractional display scale into an editor that draws whole CSS
// pixels of s device pixels, at every position of the picture window against
// the editor's pixel grid.
#include "core/pass/editor_grid_learning.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pass/drawing_run.h"
#include "core/pass/fixed_pass_windows.h"
#include "core/pass/palette_check.h"
#include "core/pass/pass_pictures.h"
#include "platform/fake/fake_editor.h"

namespace dotweaver {
namespace {

using platform::FakeEditor;
using platform::FakeEditorSetup;

constexpr ScreenPoint kOrigin{150, 350};
constexpr ScreenPoint kButton{900, 500};

DisplayScale Scale(int32_t thousandths) { return *DisplayScale::FromThousandths(thousandths); }

// A picture whose neighbouring pixels mostly differ, so that two of them in
// one editor pixel always show.
std::vector<std::string> StripesPicture() {
  std::vector<std::string> rows(13, std::string(17, 'a'));
  for (size_t y = 0; y < rows.size(); ++y) {
    for (size_t x = 0; x < rows[y].size(); ++x) rows[y][x] = "abdc"[(x + 2 * y + x * y) % 4];
  }
  return rows;
}

int64_t FloorDiv(int64_t n, int64_t d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }

// The editor as a browser at scale k / 1000 shows it, CSS pixels from
// `page`: which CSS pixel a device pixel shows, and where a CSS pixel begins.
struct CssGrid {
  int32_t k;
  ScreenPoint page;
  int64_t Css(int32_t device, int32_t page_at) const {
    return FloorDiv((int64_t{device} - page_at) * 1000, k);
  }
  int32_t Device(int64_t css, int32_t page_at) const {
    return static_cast<int32_t>(page_at - FloorDiv(-css * k, 1000));
  }
};

// Picture pixels that do not show in their own CSS pixel: pixel (x, y) owns
// the CSS pixel x, y after the one under the window's pixel (0, 0) as the
// window shows it (at floor(s / 2) from its corner).
int32_t WrongInCss(const FakeEditor& editor, const CssGrid& grid, const PictureModel& model) {
  const int32_t centre = static_cast<int32_t>(FloorDiv(grid.k, 2000));
  const int64_t css_x = grid.Css(kOrigin.x + centre, grid.page.x);
  const int64_t css_y = grid.Css(kOrigin.y + centre, grid.page.y);
  int32_t wrong = 0;
  for (int32_t x = 0; x < model.source.width(); ++x) {
    for (int32_t y = 0; y < model.source.height(); ++y) {
      const auto colour = editor.canvas_at(
          {grid.Device(css_x + x, grid.page.x), grid.Device(css_y + y, grid.page.y)});
      if (!colour || ReducedIndex(*colour) != model.grid.at(x, y)) ++wrong;
    }
  }
  return wrong;
}

using CanvasShown = FakeEditorSetup::CanvasShown;

struct PhaseCase {
  int32_t thousandths;
  ScreenPoint page_offset;  // the page's origin from the window's, device pixels
  CanvasShown shown = CanvasShown::kByLeftEdge;
};

std::string CaseName(const ::testing::TestParamInfo<PhaseCase>& info) {
  static constexpr const char* kShown[] = {"", "Smoothed", "ByCentre"};
  return "Scale" + std::to_string(info.param.thousandths) + "X" +
         std::to_string(info.param.page_offset.x) + "Y" + std::to_string(info.param.page_offset.y) +
         kShown[static_cast<size_t>(info.param.shown)];
}

// Every phase of 1.25, 1.5 and 2.5 on x, with y at another phase, the canvas
// shown each way a browser shows it.
std::vector<PhaseCase> EveryPhase() {
  std::vector<PhaseCase> cases;
  for (const CanvasShown shown :
       {CanvasShown::kByLeftEdge, CanvasShown::kSmoothed, CanvasShown::kByCentre}) {
    for (const auto& [k, period] : {std::pair{1250, 5}, std::pair{1500, 3}, std::pair{2500, 5}}) {
      for (int32_t phase = 0; phase < period; ++phase) {
        cases.push_back({k, {phase, (phase + 2) % period}, shown});
      }
    }
  }
  return cases;
}

struct ScaledEditorPass {
  explicit ScaledEditorPass(const PhaseCase& c, double dropped_share = 0)
      : grid{c.thousandths, {kOrigin.x - c.page_offset.x, kOrigin.y - c.page_offset.y}},
        editor([&] {
          FakeEditorSetup setup;
          setup.colour_button = kButton;
          setup.scale_thousandths = c.thousandths;
          setup.page_origin = grid.page;
          setup.canvas_shown = c.shown;
          setup.dropped_share = dropped_share;
          return setup;
        }()),
        windows(kOrigin, {kButton.x - ScaledRound(Scale(c.thousandths), kCrosshairCentre),
                          kButton.y - ScaledRound(Scale(c.thousandths), kCrosshairCentre)}) {
    editor.recorder().set_record_key_queries(false);
  }

  Result<PassReport> Run(const PictureModel& model, PassOptions options,
                         platform::ScreenReader* screen) {
    options.scale = Scale(grid.k);
    return RunDrawingPass(model, run, points, windows, editor, options, screen);
  }

  CssGrid grid;
  FakeEditor editor;
  FixedPassWindows windows;
  PassPoints points;
  RunControl run;
};

class EditorGridLearningTest : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(EditorGridLearningTest, CheckedPassLearnsTheGridAndDrawsEveryPixelInItsOwnEditorPixel) {
  const auto model = MakePictureModel(StripesPicture());
  ScaledEditorPass pass(GetParam());
  const Result<PassReport> report = pass.Run(*model, PassOptions{kFastPauseMs, true}, &pass.editor);
  ASSERT_TRUE(report) << report.error().message;
  EXPECT_EQ(report->grid, EditorGridOutcome::kLearned);
  EXPECT_TRUE(report->verified);
  EXPECT_EQ(report->still_wrong, 0);
  EXPECT_EQ(report->checked, model->pixel_total);
  EXPECT_EQ(WrongInCss(pass.editor, pass.grid, *model), 0);
  EXPECT_EQ(PassReportText(*report).find(kGridNotLearnedText), std::string::npos);
}

// Learning needs no check of the picture: once learned, what the pass draws
// is exact, so only the few actions made while learning can be wrong.
TEST_P(EditorGridLearningTest, OnceLearnedEveryActionLandsInItsOwnEditorPixel) {
  const auto model = MakePictureModel(StripesPicture());
  ScaledEditorPass pass(GetParam());
  const Result<PassReport> report =
      pass.Run(*model, PassOptions{kFastPauseMs, false}, &pass.editor);
  ASSERT_TRUE(report) << report.error().message;
  EXPECT_EQ(report->grid, EditorGridOutcome::kLearned);
  EXPECT_LE(WrongInCss(pass.editor, pass.grid, *model), 2 * kGridLearningActions);
}

INSTANTIATE_TEST_SUITE_P(Phases, EditorGridLearningTest, ::testing::ValuesIn(EveryPhase()),
                         CaseName);

// Without the screen, at 1.25 with the window on an editor pixel's left
// edge, pixels 0 and 1 land in one editor pixel: what the learning is for.
TEST(EditorGridLearningTest, RuleWithoutTheScreenPutsTwoPixelsIntoOneWhereTheWindowLiesBadly) {
  const auto model = MakePictureModel(StripesPicture());
  ScaledEditorPass pass({1250, {0, 0}});
  const Result<PassReport> report = pass.Run(*model, PassOptions{}, nullptr);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->grid, EditorGridOutcome::kNotNeeded);
  EXPECT_GT(WrongInCss(pass.editor, pass.grid, *model), 0);
}

// On a smoothed canvas the check still tells a pixel the editor lost from
// one drawn, though no device pixel shows an editor pixel alone, and the
// repair draws every lost pixel again.
TEST(EditorGridLearningTest, CheckOfSmoothedCanvasFindsLostPixels) {
  const auto model = MakePictureModel(StripesPicture());
  for (const PhaseCase& c : {PhaseCase{1250, {0, 0}, CanvasShown::kSmoothed},
                             PhaseCase{1250, {3, 1}, CanvasShown::kSmoothed},
                             PhaseCase{1500, {1, 2}, CanvasShown::kSmoothed}}) {
    ScaledEditorPass pass(c, 0.1);
    const Result<PassReport> report =
        pass.Run(*model, PassOptions{kFastPauseMs, true}, &pass.editor);
    ASSERT_TRUE(report) << report.error().message;
    EXPECT_GT(pass.editor.dropped_presses(), 0);
    EXPECT_GT(report->repaired, 0) << c.thousandths;
    EXPECT_EQ(report->still_wrong, 0) << c.thousandths;
    EXPECT_EQ(WrongInCss(pass.editor, pass.grid, *model), 0) << c.thousandths;
  }
}

// At a whole scale the rule without the screen is exact wherever the window
// lies, and nothing is learned.
TEST(EditorGridLearningTest, WholeScaleNeedsNoLearning) {
  const auto model = MakePictureModel(StripesPicture());
  for (const int32_t offset : {0, 1}) {
    ScaledEditorPass pass({2000, {offset, 1 - offset}});
    const Result<PassReport> report = pass.Run(*model, PassOptions{}, nullptr);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->grid, EditorGridOutcome::kNotNeeded);
    EXPECT_EQ(WrongInCss(pass.editor, pass.grid, *model), 0) << offset;
  }
}

// A canvas that already shows the picture's only colour shows no action's
// editor pixel: the pass gives up after kGridLearningActions, draws by the
// rule without the screen and says so.
TEST(EditorGridLearningTest, GridTheScreenDoesNotShowFallsBackToTheRuleWithoutTheScreen) {
  std::vector<std::string> white(30, std::string(20, 'c'));
  const auto all_white = MakePictureModel(white);
  ScaledEditorPass pass({1250, {0, 0}});
  const Result<PassReport> report =
      pass.Run(*all_white, PassOptions{kFastPauseMs, false}, &pass.editor);
  ASSERT_TRUE(report) << report.error().message;
  EXPECT_EQ(report->grid, EditorGridOutcome::kNotLearned);
  EXPECT_NE(PassReportText(*report).find(kGridNotLearnedText), std::string::npos);
  // The same actions as without the screen.
  ScaledEditorPass bare({1250, {0, 0}});
  ASSERT_TRUE(bare.Run(*all_white, PassOptions{}, nullptr));
  // The pass with the screen waits between its actions, at its own pace.
  const auto actions =
      platform::RecognizeActions(pass.editor.recorder().calls(), kFastPauseMs, true);
  ASSERT_TRUE(actions);
  std::vector<std::string> lines;
  for (const auto& action : *actions) lines.push_back(platform::FormatAction(action));
  EXPECT_EQ(lines, ActionLines(bare.editor.recorder()));
}

}  // namespace
}  // namespace dotweaver
