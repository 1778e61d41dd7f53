#include "test_randr.h"

#include <string>

namespace {

using dotweaver::testing::Millimetres;

// A `width` by `height` mode the output can show. A mode outlives the test
// that made it, so a later test finds it by its name.
RRMode AddMode(Display* display, XRRScreenResources* resources, RROutput output, unsigned int width,
               unsigned int height) {
  std::string name = std::to_string(width) + "x" + std::to_string(height) + "test";
  for (int i = 0; i < resources->nmode; ++i) {
    if (resources->modes[i].name == name) {
      XRRAddOutputMode(display, output, resources->modes[i].id);
      return resources->modes[i].id;
    }
  }
  XRRModeInfo mode{};
  mode.width = width;
  mode.height = height;
  mode.dotClock = 1000000;
  mode.hSyncStart = width + 1;
  mode.hSyncEnd = width + 2;
  mode.hTotal = width + 3;
  mode.vSyncStart = height + 1;
  mode.vSyncEnd = height + 2;
  mode.vTotal = height + 3;
  mode.name = name.data();
  mode.nameLength = static_cast<unsigned int>(name.size());
  const RRMode id = XRRCreateMode(display, DefaultRootWindow(display), &mode);
  XRRAddOutputMode(display, output, id);
  return id;
}

// The first output, its CRTC and the CRTC's mode; false when there is none.
bool FirstOutput(Display* display, XRRScreenResources*& resources, RROutput& output, RRCrtc& crtc,
                 RRMode& mode) {
  resources = XRRGetScreenResources(display, DefaultRootWindow(display));
  if (resources == nullptr || resources->noutput == 0) return false;
  output = resources->outputs[0];
  XRROutputInfo* info = XRRGetOutputInfo(display, resources, output);
  crtc = info->crtc;
  XRRFreeOutputInfo(info);
  if (crtc == None) return false;
  XRRCrtcInfo* crtc_info = XRRGetCrtcInfo(display, resources, crtc);
  mode = crtc_info->mode;
  XRRFreeCrtcInfo(crtc_info);
  return true;
}

}  // namespace

TestPrimaryOutput::TestPrimaryOutput(const TestDisplay& display, unsigned int width,
                                     unsigned int height, int x, int y)
    : display_(display.get()) {
  if (!FirstOutput(display_, resources_, output_, crtc_, original_mode_)) return;
  const RRMode id = AddMode(display_, resources_, output_, width, height);
  ok_ = XRRSetCrtcConfig(display_, resources_, crtc_, CurrentTime, x, y, id, RR_Rotate_0, &output_,
                         1) == RRSetConfigSuccess;
  XRRSetOutputPrimary(display_, DefaultRootWindow(display_), output_);
  XSync(display_, False);
}

TestPrimaryOutput::~TestPrimaryOutput() {
  if (crtc_ != None && original_mode_ != None) {
    XRRSetCrtcConfig(display_, resources_, crtc_, CurrentTime, 0, 0, original_mode_, RR_Rotate_0,
                     &output_, 1);
    XRRSetOutputPrimary(display_, DefaultRootWindow(display_), None);
  }
  if (resources_ != nullptr) XRRFreeScreenResources(resources_);
  XSync(display_, False);
}

TestMonitors::TestMonitors(const TestDisplay& display, std::vector<MonitorSpec> monitors)
    : display_(display.get()) {
  for (const MonitorSpec& monitor : monitors) {
    names_.push_back(dotweaver::testing::AddMonitor(display_, monitor));
  }
}

TestMonitors::~TestMonitors() {
  for (Atom name : names_) dotweaver::testing::RemoveMonitor(display_, name);
}

TestRootSize::TestRootSize(const TestDisplay& display, unsigned int width, unsigned int height)
    : display_(display.get()) {
  if (!FirstOutput(display_, resources_, output_, crtc_, original_mode_)) return;
  original_width_ = static_cast<unsigned int>(DisplayWidth(display_, DefaultScreen(display_)));
  original_height_ = static_cast<unsigned int>(DisplayHeight(display_, DefaultScreen(display_)));
  // The CRTC shrinks first: the root may not be smaller than what it shows.
  const RRMode id = AddMode(display_, resources_, output_, width, height);
  ok_ = XRRSetCrtcConfig(display_, resources_, crtc_, CurrentTime, 0, 0, id, RR_Rotate_0, &output_,
                         1) == RRSetConfigSuccess;
  XRRSetScreenSize(display_, DefaultRootWindow(display_), static_cast<int>(width),
                   static_cast<int>(height), Millimetres(width), Millimetres(height));
  XSync(display_, False);
}

TestRootSize::~TestRootSize() {
  if (crtc_ != None && original_mode_ != None) {
    XRRSetScreenSize(display_, DefaultRootWindow(display_), static_cast<int>(original_width_),
                     static_cast<int>(original_height_), Millimetres(original_width_),
                     Millimetres(original_height_));
    XRRSetCrtcConfig(display_, resources_, crtc_, CurrentTime, 0, 0, original_mode_, RR_Rotate_0,
                     &output_, 1);
  }
  if (resources_ != nullptr) XRRFreeScreenResources(resources_);
  XSync(display_, False);
}
