#include "platform/wayland/hot_key_bindings.h"

#include <gtest/gtest.h>

namespace dotweaver::platform {
namespace {

TEST(BindingCommands, BindPressAndReleaseOfTheModesKeys) {
  EXPECT_EQ(BindingCommands(HotKeys::kNone, "dw-7", true), "");
  EXPECT_EQ(BindingCommands(HotKeys::kPass, "dw-7", true),
            "bindsym --no-warn --inhibited --no-repeat Escape nop dw-7-escape-down; "
            "bindsym --no-warn --inhibited --no-repeat --release Escape nop dw-7-escape-up; "
            "bindsym --no-warn --inhibited --no-repeat F2 nop dw-7-f2-down; "
            "bindsym --no-warn --inhibited --no-repeat --release F2 nop dw-7-f2-up");
  EXPECT_EQ(BindingCommands(HotKeys::kResume, "dw-7", true),
            "bindsym --no-warn --inhibited --no-repeat Ctrl+F2 nop dw-7-ctrl-f2-down; "
            "bindsym --no-warn --inhibited --no-repeat --release Ctrl+F2 nop dw-7-ctrl-f2-up");
}

TEST(BindingCommands, UnbindWithTheFlagsThatTellBindingsApart) {
  // sway finds the binding to drop by its keys and its --release and
  // --inhibited flags.
  EXPECT_EQ(BindingCommands(HotKeys::kResume, "dw-7", false),
            "unbindsym --inhibited Ctrl+F2; unbindsym --inhibited --release Ctrl+F2");
  EXPECT_EQ(UnbindEveryCombo(),
            "unbindsym --inhibited Escape; unbindsym --inhibited --release Escape; "
            "unbindsym --inhibited F2; unbindsym --inhibited --release F2; "
            "unbindsym --inhibited Ctrl+F2; unbindsym --inhibited --release Ctrl+F2");
}

std::string Event(const std::string& command) {
  return R"({"change": "run", "binding": {"command": ")" + command +
         R"(", "event_state_mask": [], "input_code": 0, "symbol": "Escape",
             "input_type": "keyboard"}})";
}

struct EventCase {
  std::string payload;
  std::optional<BindingEdge> edge;
};

class BindingEvent : public ::testing::TestWithParam<EventCase> {};

TEST_P(BindingEvent, IsReadOnlyForThisProgramsTag) {
  EXPECT_EQ(ParseBindingEvent(GetParam().payload, "dw-7"), GetParam().edge) << GetParam().payload;
}

INSTANTIATE_TEST_SUITE_P(
    Payloads, BindingEvent,
    ::testing::Values(
        EventCase{Event("nop dw-7-escape-down"), BindingEdge{BoundCombo::kEscape, true}},
        EventCase{Event("nop dw-7-escape-up"), BindingEdge{BoundCombo::kEscape, false}},
        EventCase{Event("nop dw-7-f2-down"), BindingEdge{BoundCombo::kF2, true}},
        EventCase{Event("nop dw-7-ctrl-f2-up"), BindingEdge{BoundCombo::kCtrlF2, false}},
        // Another Dotweaver's, the user's own, and what is not a binding.
        EventCase{Event("nop dw-70-escape-down"), std::nullopt},
        EventCase{Event("nop dw-7-escape-downward"), std::nullopt},
        EventCase{Event("exec foot"), std::nullopt},
        EventCase{R"({"change": "focus"})", std::nullopt},
        // Escapes are undone before the command is compared.
        EventCase{Event(R"(nop dw-7-\u0065scape-down)"), BindingEdge{BoundCombo::kEscape, true}},
        // Not JSON, or not an event's shape: nothing, and never a throw.
        EventCase{"{", std::nullopt}, EventCase{"", std::nullopt},
        EventCase{Event("nop dw-7-escape-down") + "}", std::nullopt},
        EventCase{R"(["binding"])", std::nullopt},
        EventCase{R"({"binding": "nop dw-7-escape-down"})", std::nullopt},
        EventCase{R"({"binding": {"command": 7}})", std::nullopt},
        EventCase{R"({"binding": {"command": ["nop dw-7-escape-down"]}})", std::nullopt}));

}  // namespace
}  // namespace dotweaver::platform
