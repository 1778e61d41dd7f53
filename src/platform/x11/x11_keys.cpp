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

void X11Input::ReadKeymap() { XQueryKeymap(display_, keymap_.data()); }

bool X11Input::KeyDown(uint8_t keycode) const {
  return keycode != 0 && (keymap_[keycode / 8] & (1 << (keycode % 8))) != 0;
}

bool X11Input::IsKeyHeld(Key key) {
  // A pass polls before every pixel it examines, 36 million times for the
  // largest picture, so the cached path must cost next to nothing: even a
  // clock read per poll (about 25 ns) would add seconds to a pass.
  if (keymap_age_ == nullptr) {
    ReadKeymap();
  } else if (keymap_age_->Expired()) {
    ReadKeymap();
    keymap_age_->Restart();
  }
  switch (key) {
    case Key::Escape:
      return KeyDown(keys_.escape);
    case Key::F2:
      return KeyDown(keys_.f2);
    case Key::Control:
      return KeyDown(keys_.control_left) || KeyDown(keys_.control_right);
  }
  return false;
}

}  // namespace dotweaver::platform
