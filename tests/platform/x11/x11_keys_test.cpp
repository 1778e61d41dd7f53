#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/x11/x11_input.h"
#include "test_display.h"

namespace dotweaver::platform {
namespace {

struct KeyCase {
  const char* name;
  unsigned long keysym;
  Key key;
};

class KeyHeldTest : public ::testing::TestWithParam<std::tuple<KeyCase, bool>> {};

TEST_P(KeyHeldTest, KeyPressedElsewhereIsHeldUntilReleased) {
  const auto& [c, cached] = GetParam();
  TestDisplay keyboard;
  ASSERT_TRUE(keyboard.ok());
  std::string error;
  auto input = X11Input::Open(error, {.cache_keys = cached});
  ASSERT_NE(input, nullptr) << error;
  const auto held = [&] {
    return std::string(input->IsKeyHeld(Key::Escape) ? "Escape " : "") +
           (input->IsKeyHeld(Key::F2) ? "F2 " : "") +
           (input->IsKeyHeld(Key::Control) ? "Control " : "");
  };
  // The cache may answer from an older reading for a moment; a reading that
  // is never renewed shows as the old answer at the deadline.
  const auto held_soon = [&](const std::string& expected) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    std::string now = held();
    while (now != expected && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(X11Input::kKeymapMaxAge);
      now = held();
    }
    return now;
  };
  const std::string key_alone = c.key == Key::Escape ? "Escape "
                                : c.key == Key::F2   ? "F2 "
                                                     : "Control ";
  EXPECT_EQ(held(), "");

  keyboard.FakeKey(c.keysym, true);
  EXPECT_EQ(held_soon(key_alone), key_alone);

  keyboard.FakeKey(c.keysym, false);
  EXPECT_EQ(held_soon(""), "");
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyHeldTest,
    ::testing::Combine(::testing::Values(KeyCase{"Escape", XK_Escape, Key::Escape},
                                         KeyCase{"F2", XK_F2, Key::F2},
                                         KeyCase{"LeftControl", XK_Control_L, Key::Control},
                                         KeyCase{"RightControl", XK_Control_R, Key::Control}),
                       ::testing::Values(true, false)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) ? "Cached" : "Uncached");
    });

}  // namespace
}  // namespace dotweaver::platform
