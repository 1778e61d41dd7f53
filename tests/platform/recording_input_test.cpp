#include "platform/fake/recording_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/recorded_actions.h"

namespace dotweaver::platform {
namespace {

TEST(RecordingInputTest, KeyScriptsCountPollsAtEscapeQueries) {
  RecordingInput input;
  input.HoldKey(Key::Control, 0, 1);
  input.HoldKey(Key::F2, 2, 4);
  input.HoldKey(Key::F2, 6);
  input.HoldKeyAlways(Key::Escape);
  EXPECT_TRUE(input.IsKeyHeld(Key::Control));  // before the first poll
  std::string f2;
  for (int poll = 1; poll <= 7; ++poll) {
    EXPECT_TRUE(input.IsKeyHeld(Key::Escape));
    f2 += input.IsKeyHeld(Key::F2) ? '1' : '0';
    f2 += input.IsKeyHeld(Key::F2) ? '1' : '0';  // asked twice within one poll
    EXPECT_FALSE(input.IsKeyHeld(Key::Control));
  }
  EXPECT_EQ(f2, "00111100001111");
  EXPECT_EQ(input.polls(), 7);
  EXPECT_EQ(input.calls().size(), 29u);
  EXPECT_TRUE(input.calls()[1].held);

  input.set_record_key_queries(false);
  EXPECT_TRUE(input.IsKeyHeld(Key::Escape));
  EXPECT_EQ(input.polls(), 8);
  EXPECT_EQ(input.calls().size(), 29u);
}

TEST(RecordingInputTest, ModelsPointerButtonAndVirtualClock) {
  RecordingInput input;
  input.set_pointer({50, 60});
  EXPECT_TRUE(input.ConfinePointer({0, 0, 40, 100}));
  EXPECT_EQ(input.pointer(), (PointerPosition{39, 60}));
  EXPECT_TRUE(input.ConfinePointer({10, 10, 10, 10}));  // empty: nothing moves
  EXPECT_EQ(input.pointer(), (PointerPosition{39, 60}));
  input.Pause(50);
  EXPECT_TRUE(input.LeftButtonDown());
  EXPECT_TRUE(input.button_down());
  input.Pause(1'000'000);  // virtual: returns at once
  EXPECT_TRUE(input.LeftButtonUp());
  EXPECT_FALSE(input.button_down());
  EXPECT_EQ(input.now_ms(), 1'000'050);
  const InputCall& down = input.calls()[3];
  EXPECT_EQ(DescribeCall(down), "down 39 60");
  EXPECT_EQ(down.time_ms, 50);
  EXPECT_EQ(input.calls().back().time_ms, 1'000'050);
}

// A click at (3, 4) on the default 1920 by 1080 screen, with hot-key polls
// around and inside it.
void Click(RecordingInput& input) {
  input.IsKeyHeld(Key::Escape);
  EXPECT_TRUE(input.ConfinePointer({3, 4, 4, 5}));
  EXPECT_TRUE(input.LeftButtonDown());
  input.IsKeyHeld(Key::F2);
  EXPECT_TRUE(input.LeftButtonUp());
  input.PrimaryScreenSize();
  EXPECT_TRUE(input.ConfinePointer({0, 0, 1920, 1080}));
  input.Pause(50);
}

TEST(RecognizeActionsTest, ReadsClicksAndDragsSkippingKeyQueries) {
  RecordingInput input;
  Click(input);
  EXPECT_TRUE(input.ConfinePointer({3, 9, 4, 10}));
  EXPECT_TRUE(input.LeftButtonDown());
  EXPECT_TRUE(input.ConfinePointer({3, 2, 4, 3}));
  EXPECT_TRUE(input.LeftButtonUp());
  input.PrimaryScreenSize();
  EXPECT_TRUE(input.ConfinePointer({0, 0, 1920, 1080}));
  input.Pause(50);
  const auto actions = RecognizeActions(input.calls());
  ASSERT_TRUE(actions.has_value());
  std::vector<std::string> lines;
  for (const auto& action : *actions) lines.push_back(FormatAction(action));
  EXPECT_EQ(lines, (std::vector<std::string>{"click 3 4", "drag 3 9 2"}));
}

TEST(RecognizeActionsTest, RejectsCallsThatAreNoAction) {
  const auto rejects = [](void (*change)(RecordingInput&)) {
    RecordingInput input;
    Click(input);
    change(input);
    return !RecognizeActions(input.calls()).has_value();
  };
  EXPECT_TRUE(rejects([](RecordingInput& in) { EXPECT_TRUE(in.LeftButtonDown()); }));
  EXPECT_TRUE(rejects([](RecordingInput& in) { in.Pause(50); }));
  EXPECT_TRUE(rejects([](RecordingInput& in) {
    in.set_primary_screen_size({800, 600});
    Click(in);  // releases to 1920 by 1080 while the screen is 800 by 600
  }));
  EXPECT_TRUE(rejects([](RecordingInput& in) {
    EXPECT_TRUE(in.ConfinePointer({3, 9, 4, 10}));
    EXPECT_TRUE(in.LeftButtonDown());
    EXPECT_TRUE(in.ConfinePointer({5, 2, 6, 3}));  // not vertical
    EXPECT_TRUE(in.LeftButtonUp());
    in.PrimaryScreenSize();
    EXPECT_TRUE(in.ConfinePointer({0, 0, 1920, 1080}));
    in.Pause(50);
  }));
  EXPECT_TRUE(rejects([](RecordingInput& in) {
    EXPECT_TRUE(in.ConfinePointer({3, 4, 4, 5}));
    EXPECT_TRUE(in.LeftButtonDown());
    EXPECT_TRUE(in.LeftButtonUp());
    in.PrimaryScreenSize();
    EXPECT_TRUE(in.ConfinePointer({0, 0, 1920, 1080}));
    in.Pause(49);
  }));
}

}  // namespace
}  // namespace dotweaver::platform
