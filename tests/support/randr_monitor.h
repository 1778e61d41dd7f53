#pragma once

typedef struct _XDisplay Display;

namespace dotweaver::testing {

// A RandR 1.5 monitor of the user's, in root pixels, as
// `xrandr --setmonitor NAME W/MMxH/MM+X+Y OUTPUT` makes it.
struct MonitorSpec {
  const char* name;
  int x;
  int y;
  int width;
  int height;
  bool primary;
  // Whether it takes the screen's first output, which then no longer counts
  // as a monitor of its own; otherwise it covers no output ("none").
  bool with_output = false;
};

// Adds the monitor to the default screen of `display`, or replaces the one
// of that name, and waits until the server has it. Gives its name's atom,
// for RemoveMonitor.
unsigned long AddMonitor(Display* display, const MonitorSpec& monitor);
void RemoveMonitor(Display* display, unsigned long name);

// Millimetres for `pixels` at 96 pixels per inch: the physical size RandR
// asks for along with the pixels.
inline int Millimetres(unsigned int pixels) { return static_cast<int>(pixels * 254 / 960); }

}  // namespace dotweaver::testing
