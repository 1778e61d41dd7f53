#pragma once

// Brings in Xlib: include it after <gtest/gtest.h>, whose names (None, Bool)
// Xlib's macros would break.

#include <X11/Xlib.h>

#include <chrono>
#include <string>
#include <vector>

// The test's own connection to the display under test, apart from the
// backend's: what it reports is what any other client sees.
class TestDisplay {
 public:
  TestDisplay();
  ~TestDisplay();
  TestDisplay(const TestDisplay&) = delete;
  TestDisplay& operator=(const TestDisplay&) = delete;

  Display* get() const { return display_; }
  bool ok() const { return display_ != nullptr; }

  struct PointerState {
    int x = 0;
    int y = 0;
    bool button1 = false;
  };
  PointerState Pointer() const;

  // Presses or releases the key with this keysym through XTEST, as the user's
  // keyboard would.
  void FakeKey(unsigned long keysym, bool down) const;
  // The same for a key code, whatever it carries.
  void FakeKeyCode(unsigned int code, bool down) const;
  // Puts the pointer on root pixel (x, y) at once.
  void WarpPointer(int x, int y) const;

 private:
  Display* display_;
};

// A plain managed top-level window that records the pointer events it gets,
// as "press x,y", "release x,y", "motion x,y" in its own coordinates.
class TestWindow {
 public:
  // Asks for the window at root (x, y); under a window manager it may land
  // elsewhere, so read Origin().
  TestWindow(const TestDisplay& display, int x, int y, int width, int height);
  ~TestWindow();

  // False when the window did not appear on the screen within seconds.
  bool shown() const { return shown_; }
  Window window() const { return window_; }

  // Root coordinates of the window's pixel (0, 0).
  void Origin(int& x, int& y) const;
  // The events received until a button release or the timeout, oldest first.
  std::vector<std::string> EventsUntilRelease(std::chrono::milliseconds timeout);
  // Drops the events queued so far.
  void Discard();

 private:
  Display* display_;
  Window window_;
  bool shown_ = false;
};
