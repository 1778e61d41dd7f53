#include "support/randr_monitor.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace dotweaver::testing {

unsigned long AddMonitor(Display* display, const MonitorSpec& monitor) {
  const Window root = DefaultRootWindow(display);
  XRRScreenResources* resources =
      monitor.with_output ? XRRGetScreenResources(display, root) : nullptr;
  const bool output = resources != nullptr && resources->noutput > 0;
  XRRMonitorInfo* info = XRRAllocateMonitor(display, output ? 1 : 0);
  info->name = XInternAtom(display, monitor.name, False);
  info->primary = monitor.primary ? True : False;
  info->x = monitor.x;
  info->y = monitor.y;
  info->width = monitor.width;
  info->height = monitor.height;
  info->mwidth = Millimetres(static_cast<unsigned int>(monitor.width));
  info->mheight = Millimetres(static_cast<unsigned int>(monitor.height));
  if (output) info->outputs[0] = resources->outputs[0];
  XRRSetMonitor(display, root, info);
  const Atom name = info->name;
  XRRFreeMonitors(info);
  if (resources != nullptr) XRRFreeScreenResources(resources);
  XSync(display, False);
  return name;
}

void RemoveMonitor(Display* display, unsigned long name) {
  XRRDeleteMonitor(display, DefaultRootWindow(display), name);
  XSync(display, False);
}

}  // namespace dotweaver::testing
