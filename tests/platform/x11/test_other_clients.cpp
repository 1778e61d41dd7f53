#include "test_other_clients.h"

#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>

#include <cstring>
#include <vector>

HeldMouseButton::HeldMouseButton(const TestDisplay& display) : display_(display.get()) {
  int count = 0;
  XIDeviceInfo* devices = XIQueryDevice(display_, XIAllDevices, &count);
  int mouse = -1;
  for (int i = 0; i < count && mouse < 0; ++i) {
    if (devices[i].use == XISlavePointer && std::strstr(devices[i].name, "XTEST") == nullptr) {
      mouse = devices[i].deviceid;
    }
  }
  XIFreeDeviceInfo(devices);
  if (mouse < 0) return;
  device_ = XOpenDevice(display_, static_cast<XID>(mouse));
  if (device_ == nullptr) return;
  XTestFakeDeviceButtonEvent(display_, device_, 1, True, nullptr, 0, CurrentTime);
  XSync(display_, False);
  held_ = true;
}

HeldMouseButton::~HeldMouseButton() {
  Release();
  if (device_ != nullptr) XCloseDevice(display_, device_);
  XSync(display_, False);
}

void HeldMouseButton::Release() {
  if (!held_) return;
  XTestFakeDeviceButtonEvent(display_, device_, 1, False, nullptr, 0, CurrentTime);
  XSync(display_, False);
  held_ = false;
}

PointerGrab PointerGrab::ConfinedTo(const TestDisplay& display, Window window) {
  Display* x = display.get();
  const bool grabbed = XGrabPointer(x, window, False, ButtonPressMask, GrabModeAsync, GrabModeAsync,
                                    window, None, CurrentTime) == GrabSuccess;
  XSync(x, False);
  return PointerGrab(x, grabbed);
}

PointerGrab PointerGrab::Freezing(const TestDisplay& display) {
  Display* x = display.get();
  const bool grabbed = XGrabPointer(x, DefaultRootWindow(x), False, ButtonPressMask, GrabModeSync,
                                    GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
  XSync(x, False);
  return PointerGrab(x, grabbed);
}

PointerGrab::PointerGrab(PointerGrab&& other) noexcept
    : display_(other.display_), grabbed_(other.grabbed_) {
  other.grabbed_ = false;
}

PointerGrab::~PointerGrab() {
  if (!grabbed_) return;
  XUngrabPointer(display_, CurrentTime);
  XSync(display_, False);
}

TestKeyMapping::TestKeyMapping(const TestDisplay& display, KeyCode code, KeySym keysym)
    : display_(display.get()), code_(code) {
  original_ = XGetKeyboardMapping(display_, code_, 1, &per_code_);
  std::vector<KeySym> replacement(static_cast<size_t>(per_code_), NoSymbol);
  replacement[0] = keysym;
  XChangeKeyboardMapping(display_, code_, per_code_, replacement.data(), 1);
  XSync(display_, False);
}

TestKeyMapping::~TestKeyMapping() {
  if (original_ != nullptr) {
    XChangeKeyboardMapping(display_, code_, per_code_, original_, 1);
    XFree(original_);
  }
  XSync(display_, False);
}
