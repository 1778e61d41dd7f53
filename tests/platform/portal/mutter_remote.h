#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/portal/glib_handles.h"
#include "platform/portal/stream_frames.h"

namespace dotweaver::platform::testing {

// mutter's own remote desktop (org.gnome.Mutter.RemoteDesktop and
// ScreenCast), which the test harness drives as a second user: it sees the
// screen and the cursor, moves the pointer, clicks and types as a person at
// the desktop would, past the desktop portal.
class MutterRemote {
 public:
  // Null when mutter's interfaces cannot be reached. `monitor`: the
  // connector mutter names its virtual monitor by.
  static std::unique_ptr<MutterRemote> Open(const std::string& monitor = "Meta-0");
  ~MutterRemote();

  StreamFrames& screen() { return *frames_; }
  // Each waits for mutter's reply. Points are pixels of the monitor.
  bool MoveTo(double x, double y);
  // `button`: an evdev code (0x110 left, 0x111 right).
  bool Button(bool down, int32_t button = 0x110);
  // An X keysym (0xff0d Return, 0xff09 Tab, 0x20 space ...), pressed or released.
  bool Key(uint32_t keysym, bool down);
  bool Tap(uint32_t keysym) { return Key(keysym, true) && Key(keysym, false); }

 private:
  MutterRemote() = default;

  ConnectionPtr bus_;
  std::string session_path_;
  std::string stream_path_;
  std::unique_ptr<StreamFrames> frames_;
};

}  // namespace dotweaver::platform::testing
