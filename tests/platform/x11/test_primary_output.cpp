#include "test_primary_output.h"

#include <string>

TestPrimaryOutput::TestPrimaryOutput(const TestDisplay& display, unsigned int width,
                                     unsigned int height)
    : display_(display.get()) {
  const Window root = DefaultRootWindow(display_);
  resources_ = XRRGetScreenResources(display_, root);
  if (resources_ == nullptr || resources_->noutput == 0) return;
  output_ = resources_->outputs[0];
  XRROutputInfo* output = XRRGetOutputInfo(display_, resources_, output_);
  crtc_ = output->crtc;
  XRRFreeOutputInfo(output);
  if (crtc_ == None) return;
  XRRCrtcInfo* crtc = XRRGetCrtcInfo(display_, resources_, crtc_);
  original_mode_ = crtc->mode;
  XRRFreeCrtcInfo(crtc);

  std::string name = std::to_string(width) + "x" + std::to_string(height) + "test";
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
  const RRMode id = XRRCreateMode(display_, root, &mode);
  XRRAddOutputMode(display_, output_, id);
  ok_ = XRRSetCrtcConfig(display_, resources_, crtc_, CurrentTime, 0, 0, id, RR_Rotate_0, &output_,
                         1) == RRSetConfigSuccess;
  XRRSetOutputPrimary(display_, root, output_);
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
