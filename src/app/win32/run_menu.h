#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "core/front_end/run_choices.h"

namespace dotweaver::app {

// A pop-up menu of `items` (see RunMenuItems), each checked and enabled as
// the item says; the paces shown as a group with a radio mark; the command
// of item i is i + 1. The caller owns it (DestroyMenu).
HMENU CreateRunMenu(const std::vector<RunMenuItem>& items);

// Shows the menu of `items` at the screen point `at` (the window system's
// own coordinates) for `owner` and returns once the user has chosen or
// dismissed it: the id of the item chosen, or nothing.
std::optional<std::string> TrackRunMenu(HWND owner, POINT at,
                                        const std::vector<RunMenuItem>& items);

}  // namespace dotweaver::app
