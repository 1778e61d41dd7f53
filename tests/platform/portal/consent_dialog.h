#pragma once

#include <chrono>
#include <optional>

#include "mutter_remote.h"

namespace dotweaver::platform::testing {

// Answers the consent dialog xdg-desktop-portal-gnome 43 shows for a remote
// desktop session ("Remote desktop": the monitor to share, already chosen
// when there is one, the switch "Allow remote interaction", and the buttons
// Cancel and Share), as a person would: by looking at the screen and
// clicking with the mouse. The dialog is found by its blue Share button;
// the switch and Cancel lie at fixed offsets from it.
class ConsentDialog {
 public:
  explicit ConsentDialog(MutterRemote& user) : user_(user) {}

  // Waits at most `wait` for the dialog; then turns the switch on and
  // clicks Share (`allow`), or clicks Cancel. False when the dialog did not
  // show or the switch would not turn on.
  bool Answer(bool allow, std::chrono::milliseconds wait = std::chrono::seconds(15));

 private:
  std::optional<ScreenPoint> FindShareButton();
  bool SwitchIsOn(ScreenPoint share);
  void Click(ScreenPoint point);

  MutterRemote& user_;
};

}  // namespace dotweaver::platform::testing
