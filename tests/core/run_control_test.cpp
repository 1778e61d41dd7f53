#include "core/run_control.h"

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
  const char* run_state;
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
  RunControl run{"Go", 5, 3};
  PollHotKeys(run, input);
  EXPECT_EQ(run.run_state, c.run_state);
  EXPECT_EQ(run.pixels_done, 5);
  EXPECT_EQ(run.resume_at, 3);
  EXPECT_EQ(Queries(input), c.queries);
}

const std::vector<std::string> kWithoutCtrl = {"key Escape", "key F2"};
const std::vector<std::string> kWithCtrl = {"key Escape", "key F2", "key Control"};

INSTANTIATE_TEST_SUITE_P(
    KeyStates, PollHotKeysTest,
    ::testing::Values(PollCase{"None", false, false, false, "Go", kWithoutCtrl},
                      PollCase{"Esc", true, false, false, "Stop", kWithoutCtrl},
                      PollCase{"F2", false, true, false, "Pause", kWithCtrl},
                      PollCase{"Ctrl", false, false, true, "Go", kWithoutCtrl},
                      PollCase{"EscF2", true, true, false, "Pause", kWithCtrl},
                      PollCase{"EscCtrl", true, false, true, "Stop", kWithoutCtrl},
                      PollCase{"F2Ctrl", false, true, true, "Go", kWithCtrl},
                      PollCase{"All", true, true, true, "Stop", kWithCtrl}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PollHotKeysTest, NeverSetsGo) {
  for (const char* state : {"", "Pause", "Stop"}) {
    RecordingInput input;
    RunControl run{state, 0, 0};
    PollHotKeys(run, input);
    EXPECT_EQ(run.run_state, state);
  }
  RecordingInput input;
  input.HoldKeyAlways(Key::Escape);
  RunControl run{"Pause", 0, 0};
  PollHotKeys(run, input);
  EXPECT_EQ(run.run_state, "Stop");
}

TEST(ApplyInterruptRuleTest, PauseKeepsTheCountStopClearsIt) {
  const struct {
    const char* state;
    int32_t resume_at;
  } cases[] = {{"Pause", 42}, {"Stop", 0}, {"Go", 7}, {"", 7}};
  for (const auto& c : cases) {
    RunControl run{c.state, 42, 7};
    ApplyInterruptRule(run);
    EXPECT_EQ(run.resume_at, c.resume_at) << c.state;
    EXPECT_EQ(run.pixels_done, 42);
    EXPECT_EQ(run.run_state, c.state);
  }
}

}  // namespace
}  // namespace dotweaver
