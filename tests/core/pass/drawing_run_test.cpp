#include "core/pass/drawing_run.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "core/pass/fixed_pass_windows.h"
#include "core/pass/pass_figures.h"
#include "core/pass/pass_pictures.h"

namespace dotweaver {
namespace {

using platform::Key;
using platform::RecordedAction;
using platform::RecordingInput;

// The picture's pixel (0, 0) lands on (100, 200); the palette anchor is
// (315, 415), so a selection clicks there and then at (315 + 14 (column - 1),
// 219 + 14 (row - 1)).
constexpr ScreenPoint kPictureWindow{100, 200};
constexpr ScreenPoint kCrosshairWindow{300, 400};

const std::vector<std::string> kHiddenOnce = {"picture", "crosshair", "hide"};

// One pass against fakes, keeping everything it touched.
struct Pass {
  RecordingInput input;
  FixedPassWindows windows{kPictureWindow, kCrosshairWindow};
  PassPoints points;

  Pass() { windows.set_keep_progress(true); }
  Result<> Run(const PictureModel& model, RunControl& run) {
    return RunDrawingPass(model, run, points, windows, input);
  }
};

int64_t ColourCount(const std::vector<std::string>& rows) {
  std::set<char> colours;
  for (const auto& row : rows) colours.insert(row.begin(), row.end());
  return static_cast<int64_t>(colours.size());
}

// Picture pixel -> the palette indices selected whenever a pass painted it.
using Painting = std::map<std::pair<int32_t, int32_t>, std::vector<int32_t>>;

void AddPainting(const std::vector<platform::InputCall>& calls, const PaletteTables& palette,
                 Painting& painting) {
  std::map<std::pair<int32_t, int32_t>, int32_t> index_at_cell;
  for (int32_t i = 1; i <= kPaletteSize; ++i) {
    index_at_cell[{315 + 14 * (palette.cell(i).column - 1), 219 + 14 * (palette.cell(i).row - 1)}] =
        i;
  }
  const auto actions = platform::RecognizeActions(calls);
  ASSERT_TRUE(actions.has_value());
  int32_t selected = 0;
  for (size_t k = 0; k < actions->size(); ++k) {
    const RecordedAction& a = (*actions)[k];
    if (a.kind == RecordedAction::Kind::Click && a.x == 315 && a.y == 415) {
      if (k + 1 == actions->size()) break;  // a selection cut short paints nothing
      const RecordedAction& cell = (*actions)[++k];
      ASSERT_TRUE(index_at_cell.count({cell.x, cell.y})) << platform::FormatAction(cell);
      selected = index_at_cell[{cell.x, cell.y}];
      continue;
    }
    for (int32_t y = a.y; y <= a.y2; ++y) painting[{a.x - 100, y - 200}].push_back(selected);
  }
}

::testing::AssertionResult PaintsPictureOnce(const Painting& painting, const PictureModel& model) {
  if (static_cast<int32_t>(painting.size()) != model.pixel_total) {
    return ::testing::AssertionFailure() << painting.size() << " pixels painted";
  }
  for (const auto& [pixel, colours] : painting) {
    const auto [x, y] = pixel;
    if (x < 0 || y < 0 || x >= model.source.width() || y >= model.source.height() ||
        colours != std::vector<int32_t>{model.grid.at(x, y)}) {
      return ::testing::AssertionFailure()
             << "pixel (" << x << ", " << y << ") painted " << colours.size() << " times";
    }
  }
  return ::testing::AssertionSuccess();
}

struct PictureCase {
  const char* name;
  std::vector<std::string> rows;
  std::vector<std::string> actions;
  std::vector<std::string> progress;
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class PictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureTest, MakesExactActionsAndCountsEveryPixel) {
  const PictureCase& c = GetParam();
  const auto model = MakePictureModel(c.rows);
  RunControl run{RunState::kStop, 99, 0};
  Pass pass;
  ASSERT_TRUE(pass.Run(*model, run));

  EXPECT_EQ(ActionLines(pass.input), c.actions);
  EXPECT_EQ(pass.windows.progress(), c.progress);
  EXPECT_EQ(pass.windows.log(), kHiddenOnce);
  EXPECT_EQ(run.state, RunState::kGo);
  EXPECT_EQ(run.pixels_done, model->pixel_total);
  EXPECT_EQ(run.resume_at, 0);
  // Every presence test and every column scan polls once per pixel.
  EXPECT_EQ(pass.input.polls(), (kPaletteSize + ColourCount(c.rows)) * model->pixel_total);
}

TEST_P(PictureTest, CountedFiguresMatchTheRun) {
  const auto model = MakePictureModel(GetParam().rows);
  RunControl run;
  Pass pass;
  ASSERT_TRUE(pass.Run(*model, run));
  const auto actions = platform::RecognizeActions(pass.input.calls()).value();
  int32_t clicks = 0, drags = 0;
  for (const auto& a : actions) (a.kind == RecordedAction::Kind::Drag ? drags : clicks)++;
  // Every click of the column scans shows its progress; the rest select colours.
  const auto scan_clicks = static_cast<int32_t>(pass.windows.progress().size());

  const PassFigures figures = CountPassFigures(*model);
  EXPECT_EQ(figures.clicks, scan_clicks);
  EXPECT_EQ(figures.drags, drags);
  EXPECT_EQ(2 * figures.palette_selections, clicks - scan_clicks);
  EXPECT_EQ(figures.duration_ms, pass.input.now_ms());
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureTest,
    ::testing::Values(
        PictureCase{
            "RunsOfOneTwoAndToTheBottomRow",
            {"a", "b", "b", "a", "a", "a"},
            {"click 315 415", "click 315 219", "click 100 200", "drag 100 203 204", "click 100 205",
             "click 315 415", "click 329 233", "drag 100 201 201", "click 100 202"},
            {"1 пикселей из 6", "4 пикселей из 6", "6 пикселей из 6"}},
        PictureCase{"RunEndsWithItsColumn",
                    {"ba", "ab", "ab"},
                    {"click 315 415", "click 315 219", "drag 100 201 201", "click 100 202",
                     "click 101 200", "click 315 415", "click 329 233", "click 100 200",
                     "drag 101 201 201", "click 101 202"},
                    {"2 пикселей из 6", "3 пикселей из 6", "4 пикселей из 6", "6 пикселей из 6"}},
        PictureCase{"SingleColour",
                    {"ccc", "ccc"},
                    {"click 315 415", "click 553 373", "drag 100 200 200", "click 100 201",
                     "drag 101 200 200", "click 101 201", "drag 102 200 200", "click 102 201"},
                    {"2 пикселей из 6", "4 пикселей из 6", "6 пикселей из 6"}},
        PictureCase{
            "FirstCountedPixelClicked",
            {"aba", "bab"},
            {"click 315 415", "click 315 219", "click 100 200", "click 101 201", "click 102 200",
             "click 315 415", "click 329 233", "click 100 201", "click 101 200", "click 102 201"},
            {"1 пикселей из 6", "2 пикселей из 6", "3 пикселей из 6", "4 пикселей из 6",
             "5 пикселей из 6", "6 пикселей из 6"}},
        PictureCase{"OneRow",
                    {"aab"},
                    {"click 315 415", "click 315 219", "click 100 200", "click 101 200",
                     "click 315 415", "click 329 233", "click 102 200"},
                    {"1 пикселей из 3", "2 пикселей из 3", "3 пикселей из 3"}},
        PictureCase{"Empty", {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawingPassTest, TakesPointsBeforeHidingAndPassesOffScreenPointsUnchanged) {
  const auto model = MakePictureModel({"c"});
  RecordingInput input;
  FixedPassWindows windows({-3, -4}, {-20, 10});
  size_t input_calls_at_hide = 99;
  windows.on_hide = [&] { input_calls_at_hide = input.calls().size(); };
  PassPoints points;
  RunControl run;
  ASSERT_TRUE(RunDrawingPass(*model, run, points, windows, input));

  EXPECT_EQ(windows.log(), kHiddenOnce);
  EXPECT_EQ(input_calls_at_hide, 0u);
  EXPECT_EQ(points.picture_origin, (ScreenPoint{-3, -4}));
  EXPECT_EQ(points.palette_anchor, (ScreenPoint{-5, 25}));
  // Row 12 of the palette lies 42 pixels above the anchor, column 18 238 to its right.
  EXPECT_EQ(ActionLines(input),
            (std::vector<std::string>{"click -5 25", "click 233 -17", "click -3 -4"}));
}

TEST(DrawingPassTest, FullPassPaintsEveryPixelOnceInItsColour) {
  // Each pixel mostly repeats the one above, so that runs of many lengths occur.
  std::vector<std::string> rows(17, std::string(23, 'a'));
  uint32_t seed = 12345;
  for (size_t y = 0; y < rows.size(); ++y) {
    for (size_t x = 0; x < rows[y].size(); ++x) {
      seed = seed * 1103515245u + 12345u;
      const bool repeat = y > 0 && (seed >> 16) % 3 != 0;
      rows[y][x] = repeat ? rows[y - 1][x] : "abcd"[(seed >> 20) % 4];
    }
  }
  const auto model = MakePictureModel(rows);
  RunControl run;
  Pass pass;
  ASSERT_TRUE(pass.Run(*model, run));
  Painting painting;
  AddPainting(pass.input.calls(), model->palette, painting);
  EXPECT_TRUE(PaintsPictureOnce(painting, *model));

  const PassFigures figures = CountPassFigures(*model);
  EXPECT_EQ(figures.clicks, static_cast<int32_t>(pass.windows.progress().size()));
  EXPECT_EQ(figures.duration_ms, pass.input.now_ms());
}

// The picture of the interrupt cases: columns (a, b, b) and (b, b, a). Polls
// 1-6 test index 1 ('a'), 7-12 scan it; polls 13-48 test indices 2-7; 49-54
// test index 8 ('b'), 55-60 scan it, with (1, 0) at poll 58.
const std::vector<std::string> kInterruptRows = {"ab", "bb", "ba"};

std::vector<std::string> FullPassPrefix(size_t count) {
  static const std::vector<std::string> full = {
      "click 315 415", "click 315 219",    "click 100 200", "click 101 202",    "click 315 415",
      "click 329 233", "drag 100 201 201", "click 100 202", "drag 101 200 200", "click 101 201"};
  return {full.begin(), full.begin() + static_cast<std::ptrdiff_t>(count)};
}

struct KeySpan {
  Key key;
  int64_t from;
  int64_t until = RecordingInput::kForever;
};

struct InterruptCase {
  const char* name;
  std::vector<KeySpan> keys;
  int32_t resume_at_before;
  std::vector<std::string> actions;
  const char* run_state;  // as shown
  int32_t resume_at;
  int32_t pixels_done;
  int64_t polls;
};

void PrintTo(const InterruptCase& c, std::ostream* os) { *os << c.name; }

class InterruptTest : public ::testing::TestWithParam<InterruptCase> {};

TEST_P(InterruptTest, DrawsUpToThePollThatSawTheKey) {
  const InterruptCase& c = GetParam();
  const auto model = MakePictureModel(kInterruptRows);
  RunControl run;
  run.resume_at = c.resume_at_before;
  Pass pass;
  for (const KeySpan& span : c.keys) pass.input.HoldKey(span.key, span.from, span.until);
  ASSERT_TRUE(pass.Run(*model, run));

  EXPECT_EQ(ActionLines(pass.input), c.actions);
  EXPECT_STREQ(RunStateWord(run.state), c.run_state);
  EXPECT_EQ(run.resume_at, c.resume_at);
  EXPECT_EQ(run.pixels_done, c.pixels_done);
  EXPECT_EQ(pass.input.polls(), c.polls);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, InterruptTest,
    ::testing::Values(
        // The pixel at whose poll Esc is seen is still drawn and counted.
        InterruptCase{
            "EscInColumnScan", {{Key::Escape, 12}}, 0, FullPassPrefix(4), "Stop", 0, 2, 12},
        InterruptCase{"F2InColumnScan", {{Key::F2, 7, 8}}, 0, FullPassPrefix(3), "Pause", 1, 1, 7},
        InterruptCase{"EscWithF2PauseWins",
                      {{Key::Escape, 12, 13}, {Key::F2, 12, 13}},
                      0,
                      FullPassPrefix(4),
                      "Pause",
                      2,
                      2,
                      12},
        InterruptCase{"F2WithCtrlChangesNothing",
                      {{Key::F2, 0}, {Key::Control, 0}},
                      0,
                      FullPassPrefix(10),
                      "Go",
                      0,
                      6,
                      1308},
        // (1, 0) opens a run of two: the count before the run is kept.
        InterruptCase{
            "F2InsideOpenRun", {{Key::F2, 58, 59}}, 0, FullPassPrefix(8), "Pause", 4, 4, 58},
        // A presence test under way polls to its end and its selection is made.
        InterruptCase{
            "EscInPresenceTest", {{Key::Escape, 50, 51}}, 0, FullPassPrefix(6), "Stop", 0, 2, 54},
        InterruptCase{
            "F2InPresenceTest", {{Key::F2, 50, 51}}, 0, FullPassPrefix(6), "Pause", 2, 2, 54},
        InterruptCase{"LastPollOfPresenceTestDecidesStop",
                      {{Key::F2, 50, 51}, {Key::Escape, 52, 53}},
                      0,
                      FullPassPrefix(6),
                      "Stop",
                      0,
                      2,
                      54},
        InterruptCase{"LastPollOfPresenceTestDecidesPause",
                      {{Key::Escape, 50, 51}, {Key::F2, 52, 53}},
                      0,
                      FullPassPrefix(6),
                      "Pause",
                      2,
                      2,
                      54},
        // No check point follows the last poll; the pass ends with one.
        InterruptCase{
            "F2AtTheLastPoll", {{Key::F2, 1308, 1309}}, 0, FullPassPrefix(10), "Pause", 6, 6, 1308},
        InterruptCase{
            "EscHeldFromTheStart", {{Key::Escape, 0}}, 0, FullPassPrefix(2), "Stop", 0, 0, 6},
        // Skips (0, 0), draws (1, 2), then the stop clears the resume point.
        InterruptCase{"EscInResumedPass",
                      {{Key::Escape, 12, 13}},
                      1,
                      {"click 315 415", "click 315 219", "click 101 202"},
                      "Stop",
                      0,
                      2,
                      12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResumeTest, PauseAtAnyPollThenResumeDrawsEachPixelOnce) {
  const auto model = MakePictureModel({"aab", "abb", "cbb", "ccb"});
  RunControl run;
  Pass full;
  ASSERT_TRUE(full.Run(*model, run));
  const std::vector<std::string>& full_progress = full.windows.progress();

  for (int64_t poll = 1; poll <= full.input.polls(); ++poll) {
    SCOPED_TRACE(poll);
    run = RunControl{};
    Pass paused, resumed;
    paused.input.set_record_key_queries(false);
    resumed.input.set_record_key_queries(false);
    paused.input.HoldKey(Key::F2, poll, poll + 1);
    ASSERT_TRUE(paused.Run(*model, run));
    ASSERT_EQ(run.state, RunState::kPause);
    const int32_t resume_at = run.resume_at;
    ASSERT_TRUE(resumed.Run(*model, run));

    Painting painting;
    AddPainting(paused.input.calls(), model->palette, painting);
    AddPainting(resumed.input.calls(), model->palette, painting);
    EXPECT_TRUE(PaintsPictureOnce(painting, *model));
    EXPECT_EQ(run.state, RunState::kGo);
    EXPECT_EQ(run.pixels_done, model->pixel_total);
    EXPECT_EQ(run.resume_at, resume_at);
    // Progress goes on numbering the skipped pixels.
    const auto& progress = resumed.windows.progress();
    ASSERT_LE(progress.size(), full_progress.size());
    EXPECT_TRUE(std::equal(progress.begin(), progress.end(),
                           full_progress.end() - static_cast<std::ptrdiff_t>(progress.size())));
    if (HasFailure()) break;
  }
}

bool IsPin(const platform::InputCall& call) {
  return call.kind == platform::CallKind::Confine && call.rect.right == call.rect.left + 1 &&
         call.rect.bottom == call.rect.top + 1;
}

// The calls of the actions that ran to their end (up to the last pause).
std::vector<platform::InputCall> CompletedActions(const RecordingInput& input) {
  std::vector<platform::InputCall> calls = input.calls();
  while (!calls.empty() && calls.back().kind != platform::CallKind::Pause) calls.pop_back();
  return calls;
}

struct FailureCase {
  const char* name;
  platform::CallKind refused;  // the k-th call of this kind that begins an action
  ErrorCause cause;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FailureTest : public ::testing::TestWithParam<FailureCase> {};

// Whichever action the desktop does not confirm, the pass makes no pointer
// action after it, leaves the button up, ends as stopped with its resume point
// on that action, and a resumed pass then completes the picture exactly.
TEST_P(FailureTest, UnconfirmedActionEndsThePassAndAResumeCompletesIt) {
  const FailureCase& c = GetParam();
  const auto model = MakePictureModel({"aab", "abb", "cbb", "ccb"});
  RunControl full_run;
  Pass full;
  ASSERT_TRUE(full.Run(*model, full_run));
  const auto actions = platform::RecognizeActions(full.input.calls()).value();

  for (size_t k = 0; k < actions.size(); ++k) {
    SCOPED_TRACE(k);
    RunControl run;
    Pass failing, resumed;
    failing.input.set_record_key_queries(false);
    resumed.input.set_record_key_queries(false);
    // Counts the calls that begin an action: its first pin (the first call, or
    // the first after a pause), or its press.
    size_t seen = 0;
    size_t refused_at = 0;
    failing.input.Refuse(
        [&](const platform::InputCall& call) {
          const auto& calls = failing.input.calls();  // `call` is the last one
          const bool first_pin =
              IsPin(call) &&
              (calls.size() == 1 || calls[calls.size() - 2].kind == platform::CallKind::Pause);
          const bool begins = c.refused == platform::CallKind::Confine
                                  ? first_pin
                                  : call.kind == platform::CallKind::ButtonDown;
          if (!begins || seen++ != k) return false;
          refused_at = calls.size();
          return true;
        },
        Error{c.cause, "not confirmed"});
    const Result<> failed = failing.Run(*model, run);

    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().cause, c.cause);
    EXPECT_EQ(run.state, RunState::kFailed);
    EXPECT_STREQ(RunStateWord(run.state), "Stop");
    EXPECT_FALSE(failing.input.button_down());
    ASSERT_GT(refused_at, 0u);
    // Nothing but the release of a pressed button follows the refused call.
    for (size_t i = refused_at; i < failing.input.calls().size(); ++i) {
      EXPECT_EQ(failing.input.calls()[i].kind, platform::CallKind::ButtonUp);
    }

    ASSERT_TRUE(resumed.Run(*model, run));
    Painting painting;
    AddPainting(CompletedActions(failing.input), model->palette, painting);
    AddPainting(resumed.input.calls(), model->palette, painting);
    EXPECT_TRUE(PaintsPictureOnce(painting, *model));
    if (HasFailure()) break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, FailureTest,
    ::testing::Values(FailureCase{"PointerKeptOffThePoint", platform::CallKind::Confine,
                                  ErrorCause::kPointerNotConfirmed},
                      FailureCase{"ButtonHeldByTheUser", platform::CallKind::ButtonDown,
                                  ErrorCause::kButtonNotConfirmed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawingPassTest, OverlaysThatStayOnTheScreenKeepThePassFromBeginning) {
  const auto model = MakePictureModel({"ab", "ba"});
  RunControl run{RunState::kPause, 3, 2};
  Pass pass;
  pass.points.picture_origin = {7, 8};
  pass.windows.set_hide_result(Error{ErrorCause::kOverlaysNotHidden, "still shown"});

  const Result<> result = pass.Run(*model, run);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().cause, ErrorCause::kOverlaysNotHidden);
  EXPECT_TRUE(pass.input.calls().empty());
  EXPECT_EQ(run.state, RunState::kPause);
  EXPECT_EQ(run.pixels_done, 3);
  EXPECT_EQ(run.resume_at, 2);
  EXPECT_EQ(pass.points.picture_origin, (ScreenPoint{7, 8}));
  EXPECT_TRUE(pass.windows.progress().empty());
}

TEST(ProgressTextTest, JoinsDecimalsWithTheRussianWords) {
  EXPECT_EQ(ProgressText(1, 6), "1 пикселей из 6");
  EXPECT_EQ(ProgressText(168200, 168200), "168200 пикселей из 168200");
  EXPECT_EQ(ProgressText(-7, 0), "-7 пикселей из 0");
}

}  // namespace
}  // namespace dotweaver
