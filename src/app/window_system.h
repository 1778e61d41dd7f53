#pragma once

#include <string>
#include <vector>

class QWidget;

// Work that must reach the window system at once, done on the toolkit's own
// display connection. One implementation per window system, chosen by the
// build.
namespace dotweaver::app {

// Chooses the toolkit's platform plugin when the user has not; call before
// the application object exists.
void ChooseToolkitPlatform();

// Whether the display can be reached, asked before the toolkit starts (which
// would abort without one). When not, `why` gets a one-line reason.
bool DisplayReachable(std::string& why);

// Sends every request queued on the toolkit's connection to the server.
void FlushDisplay();

// Hides `windows` in this order and returns once the server has handled the
// hide and neither the windows nor any frame a window manager put around them
// is viewable, or after `timeout_ms`. Returns whether they are all gone.
bool HideFromScreen(const std::vector<QWidget*>& windows, int timeout_ms);

}  // namespace dotweaver::app
