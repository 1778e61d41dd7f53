#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "platform/x11/age_flag.h"
#include "platform/x11/x11_input.h"

namespace dotweaver::platform {

void X11Input::ResolveKeyCodes() {
  // 0 when the keyboard map lacks the key; such a key is never held.
  keys_.escape = XKeysymToKeycode(display_, XK_Escape);
  keys_.f2 = XKeysymToKeycode(display_, XK_F2);
  keys_.control_left = XKeysymToKeycode(display_, XK_Control_L);
  keys_.control_right = XKeysymToKeycode(display_, XK_Control_R);
}

void X11Input::ReadKeymap() {
  // Bit (k % 8) of byte k / 8 is keycode k; keycode 0 is never set.
  std::array<char, 32> keymap{};
  XQueryKeymap(display_, keymap.data());
  const auto down = [&keymap](uint8_t keycode) {
    return (keymap[keycode / 8] & (1 << (keycode % 8))) != 0;
  };
  held_[static_cast<size_t>(Key::Escape)] = down(keys_.escape);
  held_[static_cast<size_t>(Key::F2)] = down(keys_.f2);
  held_[static_cast<size_t>(Key::Control)] = down(keys_.control_left) || down(keys_.control_right);
  if (keymap_age_ != nullptr) keymap_age_->Restart();
}

bool X11Input::IsKeyHeld(Key key) {
  // A pass polls before every pixel it examines, 36 million times for the
  // largest picture, so the cached path must cost next to nothing: even a
  // clock read per poll (about 25 ns) would add seconds to a pass.
  if (keymap_age_ == nullptr || keymap_age_->Expired()) ReadKeymap();
  return held_[static_cast<size_t>(key)];
}

}  // namespace dotweaver::platform
