#include "platform/wayland/json_value.h"

#include <gtest/gtest.h>

#include <string>

namespace dotweaver::platform {
namespace {

TEST(JsonValue, ReadsNestedReplies) {
  const auto value = ParseJson(R"( [ {"name": "HEADLESS-1", "active": true, "scale": 1.5,
      "rect": {"x": -1280, "y": 0}, "modes": [], "current_mode": null,
      "text": "a\"b\\c\u00e9\n"} ] )");
  ASSERT_TRUE(value);
  ASSERT_EQ(value->kind, JsonValue::Kind::kArray);
  ASSERT_EQ(value->items.size(), 1u);
  const JsonValue& output = value->items[0];
  EXPECT_EQ(*output.StringAt("name"), "HEADLESS-1");
  EXPECT_EQ(output.BoolAt("active"), true);
  EXPECT_EQ(output.NumberAt("scale"), 1.5);
  EXPECT_EQ(output.Find("rect")->NumberAt("x"), -1280);
  EXPECT_EQ(output.Find("modes")->kind, JsonValue::Kind::kArray);
  EXPECT_EQ(output.Find("current_mode")->kind, JsonValue::Kind::kNull);
  EXPECT_EQ(*output.StringAt("text"), "a\"b\\c\xC3\xA9\n");
  // Asked as the wrong kind, or missing: nothing.
  EXPECT_EQ(output.NumberAt("name"), std::nullopt);
  EXPECT_EQ(output.StringAt("absent"), nullptr);
}

class BadJson : public ::testing::TestWithParam<std::string> {};

TEST_P(BadJson, IsRefused) { EXPECT_FALSE(ParseJson(GetParam())) << GetParam(); }

INSTANTIATE_TEST_SUITE_P(Texts, BadJson,
                         ::testing::Values("", "[", "[1,]", "{\"a\" 1}", "{\"a\":1} x", "\"abc",
                                           "\"\\x\"", "\"\\u12\"", "tru", "-", "[1 2]",
                                           std::string(100, '[') + std::string(100, ']')));

}  // namespace
}  // namespace dotweaver::platform
