#include "core/pass/run_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/recording_input.h"

namespace dotweaver {
namespace {

using platform::Key;
using platform::RecordingInput;

std::vector<std::string> Queries(const RecordingInput& input) {
  std::vector<std::string> queries;
  for (const auto& call : input.calls()) queries.push_back(platform::DescribeCall(call));
  return queries;
}

struct PollCase {
  const char* name;
  bool escape, f2, control;
  RunState state;
  std::vector<std::string> queries;
};

void PrintTo(const PollCase& c, std::ostream* os) { *os << c.name; }

class PollHotKeysTest : public ::testing::TestWithParam<PollCase> {};

TEST_P(PollHotKeysTest, SetsStateFromHeldKeysAndAsksCtrlOnlyWithF2) {
  const PollCase& c = GetParam();
  RecordingInput input;
  if (c.escape) input.HoldKeyAlways(Key::Escape);
  if (c.f2) input.HoldKeyAlways(Key::F2);
  if (c.control) input.HoldKeyAlways(Key::Control);
  RunControl run{RunState::kGo, 5, 3};
  PollHotKeys(run, input);
  EXPECT_EQ(run.state, c.state);
  EXPECT_EQ(run.pixels_done, 5);
  EXPECT_EQ(run.resume_at, 3);
  EXPECT_EQ(Queries(input), c.queries);
}

const std::vector<std::string> kWithoutCtrl = {"key Escape", "key F2"};
const std::vector<std::string> kWithCtrl = {"key Escape", "key F2", "key Control"};

INSTANTIATE_TEST_SUITE_P(
    KeyStates, PollHotKeysTest,
    ::testing::Values(PollCase{"None", false, false, false, RunState::kGo, kWithoutCtrl},
                      PollCase{"Esc", true, false, false, RunState::kStop, kWithoutCtrl},
                      PollCase{"F2", false, true, false, RunState::kPause, kWithCtrl},
                      PollCase{"Ctrl", false, false, true, RunState::kGo, kWithoutCtrl},
                      PollCase{"EscF2", true, true, false, RunState::kPause, kWithCtrl},
                      PollCase{"EscCtrl", true, false, true, RunState::kStop, kWithoutCtrl},
                      PollCase{"F2Ctrl", false, true, true, RunState::kGo, kWithCtrl},
                      PollCase{"All", true, true, true, RunState::kStop, kWithCtrl}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PollHotKeysTest, NeverSetsGo) {
  for (RunState state : {RunState::kNone, RunState::kPause, RunState::kStop}) {
    RecordingInput input;
    RunControl run{state, 0, 0};
    PollHotKeys(run, input);
    EXPECT_EQ(run.state, state);
  }
  RecordingInput input;
  input.HoldKeyAlways(Key::Escape);
  RunControl run{RunState::kPause, 0, 0};
  PollHotKeys(run, input);
  EXPECT_EQ(run.state, RunState::kStop);
}

TEST(ApplyInterruptRuleTest, PauseKeepsTheCountStopClearsItFailureKeepsTheFailedAction) {
  const struct {
    RunState state;
    int32_t resume_at;
  } cases[] = {{RunState::kPause, 42},
               {RunState::kStop, 0},
               {RunState::kFailed, 40},
               {RunState::kGo, 7},
               {RunState::kNone, 7}};
  for (const auto& c : cases) {
    RunControl run{c.state, 42, 7};
    run.failed_at = 40;
    ApplyInterruptRule(run);
    EXPECT_EQ(run.resume_at, c.resume_at) << RunStateWord(c.state);
    EXPECT_EQ(run.pixels_done, 42);
    EXPECT_EQ(run.state, c.state);
  }
}

TEST(RecordFailureTest, EndsAPassThatDrawsButLeavesAKeyInForce) {
  const Error error{ErrorCause::kPointerNotConfirmed, "lost"};
  RunControl drawing{RunState::kGo, 12, 0};
  RecordFailure(drawing, error, 10);
  EXPECT_EQ(drawing.state, RunState::kFailed);
  EXPECT_EQ(drawing.failure, error);
  EXPECT_EQ(drawing.failed_at, 10);
  EXPECT_STREQ(RunStateWord(drawing.state), "Stop");

  RunControl paused{RunState::kPause, 12, 0};
  RecordFailure(paused, error, 10);
  EXPECT_EQ(paused.state, RunState::kPause);
  EXPECT_FALSE(paused.failure);
}

}  // namespace
}  // namespace dotweaver
