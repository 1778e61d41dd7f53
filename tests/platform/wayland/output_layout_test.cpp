#include "platform/wayland/output_layout.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace dotweaver::platform {
namespace {

std::string Output(const std::string& name, bool active, bool focused, int x, int y, int w, int h) {
  return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
         R"(, "focused": )" + (focused ? "true" : "false") + R"(, "rect": {"x": )" +
         std::to_string(x) + R"(, "y": )" + std::to_string(y) + R"(, "width": )" +
         std::to_string(w) + R"(, "height": )" + std::to_string(h) + "}}";
}

// A get_outputs reply listing `outputs`.
std::string Reply(std::initializer_list<std::string> outputs) {
  std::string out = "[";
  for (const std::string& output : outputs) {
    if (out.size() > 1) out += ",";
    out += output;
  }
  return out + "]";
}

TEST(OutputLayout, OneOutputIsPrimaryAndExtent) {
  const auto layout = ParseOutputLayout(Reply({Output("HEADLESS-1", true, true, 0, 0, 1280, 800)}));
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->primary, (LayoutRect{0, 0, 1280, 800}));
  EXPECT_EQ(layout->extent, (LayoutRect{0, 0, 1280, 800}));
  EXPECT_EQ(layout->primary_name, "HEADLESS-1");
}

// Left: DP-1 at negative x; right: HDMI-A-1, focused; a disabled output far
// away counts for nothing.
const std::string kTwoMonitors = Reply({Output("DP-1", true, false, -1920, -200, 1920, 1080),
                                        Output("HDMI-A-1", true, true, 0, 0, 1280, 1024),
                                        Output("DP-2", false, false, 9000, 9000, 800, 600)});

TEST(OutputLayout, ExtentBoundsEveryActiveOutput) {
  const auto layout = ParseOutputLayout(kTwoMonitors);
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->extent, (LayoutRect{-1920, -200, 3200, 1224}));
}

struct PrimaryCase {
  const char* kept_name;
  const char* expected;
};

class Primary : public ::testing::TestWithParam<PrimaryCase> {};

TEST_P(Primary, IsTheNamedOutputElseTheFocusedOne) {
  const auto layout = ParseOutputLayout(kTwoMonitors, GetParam().kept_name);
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->primary_name, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Names, Primary,
                         ::testing::Values(PrimaryCase{"", "HDMI-A-1"}, PrimaryCase{"DP-1", "DP-1"},
                                           // Gone or disabled: the focused one.
                                           PrimaryCase{"DP-9", "HDMI-A-1"},
                                           PrimaryCase{"DP-2", "HDMI-A-1"}));

TEST(OutputLayout, FirstActiveOutputWhenNoneIsFocused) {
  const auto layout = ParseOutputLayout(
      Reply({Output("A", false, true, 0, 0, 100, 100), Output("B", true, false, 100, 0, 200, 100),
             Output("C", true, false, 300, 0, 200, 100)}));
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->primary_name, "B");
}

// A reply as sway writes it: members the layout does not use, of every
// kind, around the ones it does, and a name with escapes.
TEST(OutputLayout, ReadsWhatItNeedsFromAFullReply) {
  const auto layout = ParseOutputLayout(R"( [ {"id": 4, "type": "output",
      "name": "HEADLESS-\u00e9\"1\\", "active": true, "focused": false, "scale": 1.5,
      "modes": [], "current_mode": null, "transform": "normal",
      "rect": {"x": -1280, "y": 0, "width": 1280.0, "height": 800}} ] )");
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->primary, (LayoutRect{-1280, 0, 1280, 800}));
  EXPECT_EQ(layout->primary_name, "HEADLESS-\xC3\xA9\"1\\");
}

// Whatever comes from the socket, a reply that is not JSON, not sway's shape
// or describes no usable output gives nothing, and never throws.
class NoLayout : public ::testing::TestWithParam<std::string> {};

TEST_P(NoLayout, IsNothing) { EXPECT_FALSE(ParseOutputLayout(GetParam())) << GetParam(); }

INSTANTIATE_TEST_SUITE_P(Replies, NoLayout,
                         ::testing::Values("", "{}", "[]", "not json",
                                           Reply({Output("A", false, false, 0, 0, 10, 10)}),
                                           Reply({Output("A", true, true, 0, 0, 0, 10)}),
                                           R"([{"name": "A", "active": true}])"));

INSTANTIATE_TEST_SUITE_P(
    NotJson, NoLayout,
    ::testing::Values("[", "[1,]", "{\"a\" 1}", "\"abc", "\"\\x\"", "\"\\u12\"", "tru", "-",
                      "[1 2]", Reply({Output("A", true, true, 0, 0, 10, 10)}) + " x",
                      Reply({Output("A", true, true, 0, 0, 10, 10)}).substr(1)));

INSTANTIATE_TEST_SUITE_P(
    NotSwaysShape, NoLayout,
    ::testing::Values(
        R"([1, "A", null, [], true])",
        R"([{"name": "A", "active": "true", "rect": {"x": 0, "y": 0, "width": 10, "height": 10}}])",
        R"([{"name": "A", "active": true, "rect": [0, 0, 10, 10]}])",
        R"([{"name": "A", "active": true, "rect": {"x": "0", "y": 0, "width": 10, "height": 10}}])",
        R"([{"name": "A", "active": true, "rect": {"x": 0, "y": 0, "width": 1e300, "height": 10}}])",
        R"([{"name": "A", "active": true, "rect": {"x": 0, "y": 0, "width": -10, "height": 10}}])"));

// Nesting far deeper than any reply: refused or walked without running out
// of stack. (Out of the table: its text would be the test's name.)
TEST(OutputLayout, DeepNestingIsNothing) {
  EXPECT_FALSE(ParseOutputLayout(std::string(100000, '[') + std::string(100000, ']')));
}

}  // namespace
}  // namespace dotweaver::platform
