#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <utility>

#include "platform/shared/age_flag.h"
#include "platform/x11/x11_input.h"

namespace dotweaver::platform {

namespace {

constexpr std::pair<Key, KeySym> kKeySyms[] = {
    {Key::Escape, XK_Escape},
    {Key::F2, XK_F2},
    {Key::Control, XK_Control_L},
    {Key::Control, XK_Control_R},
};

}  // namespace

void X11Input::WatchKeyboardMapping() {
  // Xlib announces XKB to the server as the connection opens, and the server
  // then sends such a client MappingNotify only for the XKB map changes it
  // selected: without this, another client's xmodmap would go unseen.
  int opcode = 0, error_base = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  if (!XkbQueryExtension(display_, &opcode, &xkb_event_base_, &error_base, &major, &minor)) {
    xkb_event_base_ = -1;
    return;
  }
  constexpr unsigned int kChanges = XkbMapNotifyMask | XkbNewKeyboardNotifyMask;
  XkbSelectEvents(display_, XkbUseCoreKbd, kChanges, kChanges);
}

void X11Input::ResolveKeyCodes() {
  // Every key code that carries the keysym in any column counts: a user who
  // has put Escape on Caps Lock as well stops a pass with either key. A key
  // missing from the mapping has no key codes and is never held.
  key_codes_ = {};
  int first = 0, last = 0;
  XDisplayKeycodes(display_, &first, &last);
  int per_code = 0;
  KeySym* mapping =
      XGetKeyboardMapping(display_, static_cast<KeyCode>(first), last - first + 1, &per_code);
  if (mapping == nullptr) return;
  for (int code = first; code <= last; ++code) {
    for (int column = 0; column < per_code; ++column) {
      const KeySym keysym = mapping[(code - first) * per_code + column];
      for (const auto& [key, wanted] : kKeySyms) {
        if (keysym == wanted) {
          key_codes_[static_cast<size_t>(key)][code / 8] |= static_cast<uint8_t>(1 << (code % 8));
        }
      }
    }
  }
  XFree(mapping);
}

bool X11Input::TakeKeyboardMappingChanges() {
  bool changed = false;
  while (XEventsQueued(display_, QueuedAlready) > 0) {
    XkbEvent event;
    XNextEvent(display_, &event.core);
    if (event.type == MappingNotify) {
      XRefreshKeyboardMapping(&event.core.xmapping);
      if (event.core.xmapping.request == MappingKeyboard) changed = true;
    } else if (event.type == xkb_event_base_) {
      if (event.any.xkb_type == XkbMapNotify) {
        XkbRefreshKeyboardMapping(&event.map);
        changed = true;
      } else if (event.any.xkb_type == XkbNewKeyboardNotify) {
        changed = true;
      }
    }
  }
  return changed;
}

void X11Input::ReadKeymap() {
  // Bit (k % 8) of byte k / 8 is key code k.
  std::array<char, 32> keymap{};
  XQueryKeymap(display_, keymap.data());
  // A mapping change sent before this reply is queued by now, so looking for
  // one costs no round trip.
  if (XEventsQueued(display_, QueuedAlready) > 0 && TakeKeyboardMappingChanges()) {
    ResolveKeyCodes();
  }
  for (size_t key = 0; key < kKeyCount; ++key) {
    bool down = false;
    for (size_t i = 0; i < keymap.size(); ++i) {
      down |= (static_cast<uint8_t>(keymap[i]) & key_codes_[key][i]) != 0;
    }
    held_[key] = down;
  }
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
