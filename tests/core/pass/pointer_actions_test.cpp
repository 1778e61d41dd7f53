#include "core/pass/pointer_actions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/fake/recorded_actions.h"
#include "platform/fake/recording_input.h"

namespace dotweaver {
namespace {

using platform::Key;
using platform::RecordingInput;

std::vector<std::string> Calls(const RecordingInput& input) {
  std::vector<std::string> calls;
  for (const auto& call : input.calls()) calls.push_back(platform::DescribeCall(call));
  return calls;
}

struct ActionCase {
  const char* name;
  std::function<void(RecordingInput&)> act;
  std::vector<std::string> calls;
  const char* action;  // as read back from the calls; null: not an action
};

void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

class PointerActionTest : public ::testing::TestWithParam<ActionCase> {};

TEST_P(PointerActionTest, MakesExactCallsAndReadsBackAsOneAction) {
  RecordingInput input;
  input.set_primary_screen_size({800, 600});
  input.set_pointer({5, 5});
  GetParam().act(input);
  EXPECT_EQ(Calls(input), GetParam().calls);
  EXPECT_EQ(input.now_ms(), 50);
  EXPECT_FALSE(input.button_down());
  const auto actions = platform::RecognizeActions(input.calls());
  if (!GetParam().action) {
    EXPECT_FALSE(actions.has_value());
    return;
  }
  ASSERT_TRUE(actions.has_value());
  ASSERT_EQ(actions->size(), 1u);
  EXPECT_EQ(platform::FormatAction(actions->front()), GetParam().action);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, PointerActionTest,
    ::testing::Values(
        ActionCase{"Click",
                   [](RecordingInput& in) { EXPECT_TRUE(ClickAt(in, 10, 20)); },
                   {"confine 10 20 11 21", "down 10 20", "up 10 20", "screen",
                    "confine 0 0 800 600", "pause 50"},
                   "click 10 20"},
        ActionCase{"ClickOffTheScreen",
                   [](RecordingInput& in) { EXPECT_TRUE(ClickAt(in, -5, -7)); },
                   {"confine -5 -7 -4 -6", "down -5 -7", "up -5 -7", "screen",
                    "confine 0 0 800 600", "pause 50"},
                   "click -5 -7"},
        ActionCase{"DragDown",
                   [](RecordingInput& in) { EXPECT_TRUE(DragVertical(in, 30, 40, 90)); },
                   {"confine 30 40 31 41", "down 30 40", "confine 30 90 31 91", "up 30 90",
                    "screen", "confine 0 0 800 600", "pause 50"},
                   "drag 30 40 90"},
        ActionCase{"DragOnOnePoint",
                   [](RecordingInput& in) { EXPECT_TRUE(DragVertical(in, 30, 40, 40)); },
                   {"confine 30 40 31 41", "down 30 40", "confine 30 40 31 41", "up 30 40",
                    "screen", "confine 0 0 800 600", "pause 50"},
                   "drag 30 40 40"},
        ActionCase{"DragUpKeepsItsOrder",
                   [](RecordingInput& in) { EXPECT_TRUE(DragVertical(in, 30, 90, 40)); },
                   {"confine 30 90 31 91", "down 30 90", "confine 30 40 31 41", "up 30 40",
                    "screen", "confine 0 0 800 600", "pause 50"},
                   "drag 30 90 40"},
        ActionCase{"Pin",
                   [](RecordingInput& in) {
                     EXPECT_TRUE(PinCursor(in, 7, 8));
                     in.Pause(50);
                   },
                   {"confine 7 8 8 9", "pause 50"},
                   nullptr},
        ActionCase{"Release",
                   [](RecordingInput& in) {
                     EXPECT_TRUE(ReleaseCursor(in));
                     in.Pause(50);
                   },
                   {"screen", "confine 0 0 800 600", "pause 50"},
                   nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PointerActionsTest, ActionOffThePrimaryScreenLeavesThePointerOnIt) {
  RecordingInput input;  // 1920 by 1080
  EXPECT_TRUE(ClickAt(input, 2500, 700));
  EXPECT_EQ(input.calls()[1].x, 2500);  // the button went down on the other monitor
  EXPECT_EQ(input.pointer(), (platform::PointerPosition{1919, 700}));
  EXPECT_TRUE(DragVertical(input, 300, -40, 1200));
  EXPECT_EQ(input.pointer(), (platform::PointerPosition{300, 1079}));
  EXPECT_EQ(input.now_ms(), 100);
}

TEST(PointerActionsTest, PaceChangesOnlyThePauseAfterTheAction) {
  for (int32_t pause_ms : {0, 5}) {
    SCOPED_TRACE(pause_ms);
    RecordingInput input;
    input.set_primary_screen_size({800, 600});
    int shown = 0;
    EXPECT_TRUE(ClickAt(
        input, 10, 20, [&] { ++shown; }, pause_ms));
    EXPECT_TRUE(DragVertical(input, 30, 40, 90, pause_ms));
    const std::string pause = "pause " + std::to_string(pause_ms);
    EXPECT_EQ(Calls(input),
              (std::vector<std::string>{"confine 10 20 11 21", "down 10 20", "up 10 20", "screen",
                                        "confine 0 0 800 600", pause, "confine 30 40 31 41",
                                        "down 30 40", "confine 30 90 31 91", "up 30 90", "screen",
                                        "confine 0 0 800 600", pause}));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(input.now_ms(), 2 * pause_ms);
    const auto actions = platform::RecognizeActions(input.calls(), pause_ms);
    ASSERT_TRUE(actions.has_value());
    EXPECT_EQ(actions->size(), 2u);
    EXPECT_FALSE(platform::RecognizeActions(input.calls()).has_value());
  }
}

struct RefusalCase {
  const char* name;
  std::function<Result<>(RecordingInput&)> act;
  const char* refused;  // the call the desktop does not confirm
  std::vector<std::string> calls;
  // The user holds the button: the release is sent but the desktop keeps it down.
  bool held_by_user = false;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class RefusedActionTest : public ::testing::TestWithParam<RefusalCase> {};

// No press is made where the pointer did not arrive, a made press is always
// released, nothing follows, and the desktop's error comes back.
TEST_P(RefusedActionTest, StopsAtTheRefusalAndNeverLeavesTheButtonDown) {
  const RefusalCase& c = GetParam();
  RecordingInput input;
  input.set_primary_screen_size({800, 600});
  const Error error{ErrorCause::kPointerNotConfirmed, "refused"};
  input.Refuse(
      [&](const platform::InputCall& call) { return platform::DescribeCall(call) == c.refused; },
      error);
  const Result<> result = c.act(input);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), error);
  EXPECT_EQ(Calls(input), c.calls);
  EXPECT_EQ(input.button_down(), c.held_by_user);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedActionTest,
    ::testing::Values(RefusalCase{"ClickPin",
                                  [](RecordingInput& in) { return ClickAt(in, 10, 20); },
                                  "confine 10 20 11 21",
                                  {"confine 10 20 11 21"}},
                      RefusalCase{"ClickPress",
                                  [](RecordingInput& in) { return ClickAt(in, 10, 20); },
                                  "down 10 20",
                                  {"confine 10 20 11 21", "down 10 20", "up 10 20"}},
                      RefusalCase{"ClickRelease",
                                  [](RecordingInput& in) { return ClickAt(in, 10, 20); },
                                  "up 10 20",
                                  {"confine 10 20 11 21", "down 10 20", "up 10 20"},
                                  true},
                      RefusalCase{"ClickBackOntoTheScreen",
                                  [](RecordingInput& in) { return ClickAt(in, 10, 20); },
                                  "confine 0 0 800 600",
                                  {"confine 10 20 11 21", "down 10 20", "up 10 20", "screen",
                                   "confine 0 0 800 600"}},
                      RefusalCase{
                          "DragEnd",
                          [](RecordingInput& in) { return DragVertical(in, 30, 40, 90); },
                          "confine 30 90 31 91",
                          {"confine 30 40 31 41", "down 30 40", "confine 30 90 31 91", "up 30 40"}},
                      RefusalCase{"DragPress",
                                  [](RecordingInput& in) { return DragVertical(in, 30, 40, 90); },
                                  "down 30 40",
                                  {"confine 30 40 31 41", "down 30 40", "up 30 40"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dotweaver
