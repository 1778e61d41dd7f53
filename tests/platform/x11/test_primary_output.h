#pragma once

#include <X11/extensions/Xrandr.h>

#include "test_display.h"

// For its lifetime, the first RandR output shows a `width` by `height` mode
// at the root origin and is the primary output; the root window keeps its
// size. Restores the output's mode and clears the primary output at the end.
class TestPrimaryOutput {
 public:
  TestPrimaryOutput(const TestDisplay& display, unsigned int width, unsigned int height);
  ~TestPrimaryOutput();
  TestPrimaryOutput(const TestPrimaryOutput&) = delete;
  TestPrimaryOutput& operator=(const TestPrimaryOutput&) = delete;

  bool ok() const { return ok_; }

 private:
  Display* display_;
  XRRScreenResources* resources_ = nullptr;
  RROutput output_ = 0;
  RRCrtc crtc_ = 0;
  RRMode original_mode_ = 0;
  bool ok_ = false;
};
