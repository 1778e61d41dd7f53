#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <utility>

#include "platform/x11/x11_input.h"
#include "test_display.h"
#include "test_other_clients.h"

namespace dotweaver::platform {
namespace {

struct KeyCase {
  const char* name;
  unsigned long keysym;
  Key key;
};

// The keys a backend reports held, as "Escape F2 Control " (those held, in
// that order).
std::string HeldKeys(X11Input& input) {
  return std::string(input.IsKeyHeld(Key::Escape) ? "Escape " : "") +
         (input.IsKeyHeld(Key::F2) ? "F2 " : "") +
         (input.IsKeyHeld(Key::Control) ? "Control " : "");
}

// The cache may answer from an older reading for a moment; a reading that is
// never renewed shows as the old answer at the deadline.
std::string HeldKeysSoon(X11Input& input, const std::string& expected) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  std::string now = HeldKeys(input);
  while (now != expected && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(X11Input::kKeymapMaxAge);
    now = HeldKeys(input);
  }
  return now;
}

// For a key that must not show: a reading taken well after the key event.
std::string HeldKeysAfterAMoment(X11Input& input) {
  std::this_thread::sleep_for(20 * X11Input::kKeymapMaxAge);
  return HeldKeys(input);
}

std::unique_ptr<X11Input> OpenWithKeys(bool cached) {
  auto opened = X11Input::Open({.cache_keys = cached});
  if (!opened) {
    ADD_FAILURE() << opened.error().message;
    return nullptr;
  }
  return std::move(opened).value();
}

class KeyHeldTest : public ::testing::TestWithParam<std::tuple<KeyCase, bool>> {};

TEST_P(KeyHeldTest, KeyPressedElsewhereIsHeldUntilReleased) {
  const auto& [c, cached] = GetParam();
  TestDisplay keyboard;
  ASSERT_TRUE(keyboard.ok());
  auto input = OpenWithKeys(cached);
  ASSERT_NE(input, nullptr);
  const std::string key_alone = c.key == Key::Escape ? "Escape "
                                : c.key == Key::F2   ? "F2 "
                                                     : "Control ";
  EXPECT_EQ(HeldKeys(*input), "");

  keyboard.FakeKey(c.keysym, true);
  EXPECT_EQ(HeldKeysSoon(*input, key_alone), key_alone);

  keyboard.FakeKey(c.keysym, false);
  EXPECT_EQ(HeldKeysSoon(*input, ""), "");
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

// Caps Lock's key code in with_xvfb's keyboard mapping.
constexpr unsigned int kCapsLock = 66;

enum class Remapped { BeforeOpening, WhileOpen };

class KeyRemapTest : public ::testing::TestWithParam<std::tuple<Remapped, bool>> {};

// Escape put on Caps Lock as well, as `xmodmap -e "keycode 66 = Escape"`
// does: both keys stop a pass, and Caps Lock stops being Escape once the
// mapping is put back, whenever the mapping changes.
TEST_P(KeyRemapTest, EveryKeyCodeCarryingTheKeyCountsAfterEachMappingChange) {
  const auto& [when, cached] = GetParam();
  TestDisplay keyboard;
  ASSERT_TRUE(keyboard.ok());
  auto escape_on_caps_lock = std::make_unique<TestKeyMapping>(keyboard, kCapsLock, XK_Escape);
  if (when == Remapped::WhileOpen) escape_on_caps_lock.reset();
  auto input = OpenWithKeys(cached);
  ASSERT_NE(input, nullptr);
  ASSERT_EQ(HeldKeys(*input), "");
  if (when == Remapped::WhileOpen) {
    escape_on_caps_lock = std::make_unique<TestKeyMapping>(keyboard, kCapsLock, XK_Escape);
  }

  keyboard.FakeKeyCode(kCapsLock, true);
  EXPECT_EQ(HeldKeysSoon(*input, "Escape "), "Escape ");
  keyboard.FakeKeyCode(kCapsLock, false);
  EXPECT_EQ(HeldKeysSoon(*input, ""), "");

  keyboard.FakeKey(XK_Escape, true);
  EXPECT_EQ(HeldKeysSoon(*input, "Escape "), "Escape ");
  keyboard.FakeKey(XK_Escape, false);
  EXPECT_EQ(HeldKeysSoon(*input, ""), "");

  escape_on_caps_lock.reset();
  // Once for each state of the lock it toggles again.
  for (int i = 0; i < 2; ++i) {
    keyboard.FakeKeyCode(kCapsLock, true);
    EXPECT_EQ(HeldKeysAfterAMoment(*input), "");
    keyboard.FakeKeyCode(kCapsLock, false);
  }
}

INSTANTIATE_TEST_SUITE_P(Mappings, KeyRemapTest,
                         ::testing::Combine(::testing::Values(Remapped::BeforeOpening,
                                                              Remapped::WhileOpen),
                                            ::testing::Values(true, false)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) == Remapped::BeforeOpening
                                                  ? "RemappedBeforeOpening"
                                                  : "RemappedWhileOpen") +
                                  (std::get<1>(info.param) ? "Cached" : "Uncached");
                         });

}  // namespace
}  // namespace dotweaver::platform
