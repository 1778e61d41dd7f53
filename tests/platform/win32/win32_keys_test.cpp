#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <utility>

#include "platform/win32/win32_input.h"

namespace dotweaver::platform {
namespace {

// A key pressed through SendInput, as a keyboard would, and released when
// the object goes.
class SentKey {
 public:
  SentKey(WORD vk, DWORD flags) : vk_(vk), flags_(flags) { Send(0); }
  ~SentKey() { Release(); }
  SentKey(const SentKey&) = delete;
  SentKey& operator=(const SentKey&) = delete;

  void Release() {
    if (down_) Send(KEYEVENTF_KEYUP);
    down_ = false;
  }

 private:
  void Send(DWORD up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk_;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk_, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = flags_ | up;
    SendInput(1, &input, sizeof(input));
  }

  WORD vk_;
  DWORD flags_;
  bool down_ = true;
};

// The keys a backend reports held, as "Escape F2 Control " (those held, in
// that order).
std::string HeldKeys(Win32Input& input) {
  return std::string(input.IsKeyHeld(Key::Escape) ? "Escape " : "") +
         (input.IsKeyHeld(Key::F2) ? "F2 " : "") +
         (input.IsKeyHeld(Key::Control) ? "Control " : "");
}

// The cache may answer from an older reading for a moment; a reading that is
// never renewed shows as the old answer at the deadline.
std::string HeldKeysSoon(Win32Input& input, const std::string& expected) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  std::string now = HeldKeys(input);
  while (now != expected && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(Win32Input::kKeyStateMaxAge);
    now = HeldKeys(input);
  }
  return now;
}

struct KeyCase {
  const char* name;
  WORD vk;
  DWORD flags;
  const char* held;
};

class KeyHeldTest : public ::testing::TestWithParam<std::tuple<KeyCase, bool>> {};

TEST_P(KeyHeldTest, KeySentAsInputIsHeldUntilReleased) {
  const auto& [c, cached] = GetParam();
  auto opened = Win32Input::Open({.cache_keys = cached});
  ASSERT_TRUE(opened.ok()) << opened.error().message;
  Win32Input& input = *opened.value();
  EXPECT_EQ(HeldKeys(input), "");

  SentKey key(c.vk, c.flags);
  EXPECT_EQ(HeldKeysSoon(input, c.held), c.held);
  // Still held at later polls, when the key's press is no longer new.
  std::this_thread::sleep_for(5 * Win32Input::kKeyStateMaxAge);
  EXPECT_EQ(HeldKeys(input), c.held);

  key.Release();
  EXPECT_EQ(HeldKeysSoon(input, ""), "");
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyHeldTest,
    ::testing::Combine(::testing::Values(KeyCase{"Escape", VK_ESCAPE, 0, "Escape "},
                                         KeyCase{"F2", VK_F2, 0, "F2 "},
                                         KeyCase{"LeftControl", VK_LCONTROL, 0, "Control "},
                                         KeyCase{"RightControl", VK_RCONTROL, KEYEVENTF_EXTENDEDKEY,
                                                 "Control "}),
                       ::testing::Values(true, false)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) ? "Cached" : "Uncached");
    });

}  // namespace
}  // namespace dotweaver::platform
