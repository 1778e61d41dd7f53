#pragma once

#include <QPoint>
#include <QRect>
#include <optional>
#include <vector>

#include "base/result.h"

class QWidget;

// Work that must reach the window system at once, done on the toolkit's own
// display connection. One implementation per window system, chosen by the
// build. Points are the window system's own coordinates (on X11, root-window
// pixels), which are also the toolkit's global coordinates.
namespace dotweaver::app {

// Chooses the toolkit's platform plugin when the user has not; call before
// the application object exists.
void ChooseToolkitPlatform();

// Whether the display can be reached, asked before the toolkit starts (which
// would abort without one). Fails with kNoDisplay and a one-line reason.
Result<> DisplayReachable();

// Sends every request queued on the toolkit's connection to the server.
void FlushDisplay();

// Where the window system has the top-left client pixel of `window` at this
// moment, whatever moved it; nothing while the window is not on the screen.
std::optional<QPoint> ClientOriginNow(QWidget& window);

// Where the window system has `window`'s outermost window at this moment:
// a window manager's frame with its border, or the window itself where
// nothing reparented it; nothing while the window is not on the screen.
std::optional<QRect> OuterRectNow(QWidget& window);

// Asks that the hidden `window` be left out of task bars, pagers and window
// switchers once shown. Call before each show: a window manager forgets it
// when the window is hidden.
void KeepOffTaskBar(QWidget& window);

// Hides `windows` in this order and returns once the server has handled the
// hide and neither the windows nor any frame a window manager put around them
// is viewable, or after `timeout_ms`. Returns whether they are all gone.
bool HideFromScreen(const std::vector<QWidget*>& windows, int timeout_ms);

// For tests: while set, HideFromScreen finds the windows' frames still on the
// screen, as under a window manager that does not take them down.
void KeepFramesViewableForTesting(bool keep);

}  // namespace dotweaver::app
