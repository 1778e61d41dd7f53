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

// Longer than the backend's keyboard reading may be reused.
void WaitPastCache() { std::this_thread::sleep_for(std::chrono::milliseconds(3)); }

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
  const std::string key_alone = std::string(c.key == Key::Escape ? "Escape "
                                            : c.key == Key::F2   ? "F2 "
                                                                 : "Control ");
  EXPECT_EQ(held(), "");

  keyboard.FakeKey(c.keysym, true);
  WaitPastCache();
  EXPECT_EQ(held(), key_alone);

  keyboard.FakeKey(c.keysym, false);
  WaitPastCache();
  EXPECT_EQ(held(), "");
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
