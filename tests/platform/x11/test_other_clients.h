#pragma once

#include <X11/extensions/XInput.h>

#include "test_display.h"

// What the user and other clients do to the pointer and the keyboard behind
// the backend's back, through the test's own connection, each for the
// object's lifetime.

// Button 1 held on the display's own mouse, a slave device of the core
// pointer apart from XTEST's: as the user holding the real button, it keeps
// the core pointer's button 1 down whatever the backend sends.
class HeldMouseButton {
 public:
  explicit HeldMouseButton(const TestDisplay& display);
  ~HeldMouseButton();
  HeldMouseButton(const HeldMouseButton&) = delete;
  HeldMouseButton& operator=(const HeldMouseButton&) = delete;

  // False when the display has no such mouse.
  bool ok() const { return device_ != nullptr; }
  // Lets go of the button before the end.
  void Release();

 private:
  Display* display_;
  XDevice* device_ = nullptr;
  bool held_ = false;
};

// An active pointer grab of another client.
class PointerGrab {
 public:
  // The pointer cannot leave `window` (viewable) while the grab lasts, as a
  // gap between monitors keeps it off a point.
  static PointerGrab ConfinedTo(const TestDisplay& display, Window window);
  // Synchronous: the server holds back every pointer event, the backend's
  // too, until the grab ends.
  static PointerGrab Freezing(const TestDisplay& display);

  ~PointerGrab();
  PointerGrab(PointerGrab&& other) noexcept;
  PointerGrab& operator=(PointerGrab&&) = delete;

  bool ok() const { return grabbed_; }

 private:
  PointerGrab(Display* display, bool grabbed) : display_(display), grabbed_(grabbed) {}

  Display* display_;
  bool grabbed_;
};

// The key code carries only `keysym`, as `xmodmap -e "keycode CODE = NAME"`
// leaves it; its old keysyms come back at the end.
class TestKeyMapping {
 public:
  TestKeyMapping(const TestDisplay& display, KeyCode code, KeySym keysym);
  ~TestKeyMapping();
  TestKeyMapping(const TestKeyMapping&) = delete;
  TestKeyMapping& operator=(const TestKeyMapping&) = delete;

 private:
  Display* display_;
  KeyCode code_;
  int per_code_ = 0;
  KeySym* original_ = nullptr;
};
