#pragma once

#include <X11/extensions/Xrandr.h>

#include <vector>

#include "support/randr_monitor.h"
#include "test_display.h"

// RandR states a test sets up for its lifetime, as `xrandr` would, on
// with_xvfb's screen: one output showing the whole root, no primary output,
// no monitors of the user's. Each puts the screen back at the end.

// The first output shows a `width` by `height` mode with its top-left at
// root (x, y) and is the primary output; the root window keeps its size.
class TestPrimaryOutput {
 public:
  TestPrimaryOutput(const TestDisplay& display, unsigned int width, unsigned int height, int x = 0,
                    int y = 0);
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

using dotweaver::testing::MonitorSpec;

// Monitors of the user's (support/randr_monitor.h) for the test's lifetime.
class TestMonitors {
 public:
  TestMonitors(const TestDisplay& display, std::vector<MonitorSpec> monitors);
  ~TestMonitors();
  TestMonitors(const TestMonitors&) = delete;
  TestMonitors& operator=(const TestMonitors&) = delete;

 private:
  Display* display_;
  std::vector<Atom> names_;
};

// The root window shrinks to `width` by `height`, shown whole by the first
// output, as `xrandr -s WxH` leaves it.
class TestRootSize {
 public:
  TestRootSize(const TestDisplay& display, unsigned int width, unsigned int height);
  ~TestRootSize();
  TestRootSize(const TestRootSize&) = delete;
  TestRootSize& operator=(const TestRootSize&) = delete;

  bool ok() const { return ok_; }

 private:
  Display* display_;
  XRRScreenResources* resources_ = nullptr;
  RROutput output_ = 0;
  RRCrtc crtc_ = 0;
  RRMode original_mode_ = 0;
  unsigned int original_width_ = 0;
  unsigned int original_height_ = 0;
  bool ok_ = false;
};
