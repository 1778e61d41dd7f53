#include <windows.h>

#include "platform/shared/age_flag.h"
#include "platform/win32/async_key_state.h"
#include "platform/win32/win32_input.h"

namespace dotweaver::platform {

namespace {

// Indexed by Key. VK_CONTROL is down while either Ctrl key is.
constexpr int kVirtualKeys[] = {VK_ESCAPE, VK_F2, VK_CONTROL};

bool ReadKey(Key key) {
  const int vk = kVirtualKeys[static_cast<size_t>(key)];
  return KeyHeldByAsyncState([vk] { return GetAsyncKeyState(vk); });
}

}  // namespace

void Win32Input::ReadKeys() {
  for (size_t key = 0; key < kKeyCount; ++key) held_[key] = ReadKey(static_cast<Key>(key));
  key_age_->Restart();
}

bool Win32Input::IsKeyHeld(Key key) {
  // A pass polls before every pixel it examines, 36 million times for the
  // largest picture, and a poll of Escape and F2 takes up to four calls
  // into the system.
  if (key_age_ == nullptr) return ReadKey(key);
  if (key_age_->Expired()) ReadKeys();
  return held_[static_cast<size_t>(key)];
}

}  // namespace dotweaver::platform
