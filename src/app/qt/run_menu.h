#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/front_end/run_choices.h"

class QMenu;

namespace dotweaver::app {

// Fills `menu` with `items` (see RunMenuItems), replacing what it held: the
// pace items exclusive in one group, the checks checkable, each action named
// by its item's id. `chosen` gets the id of the item the user triggers.
void FillRunMenu(QMenu& menu, const std::vector<RunMenuItem>& items,
                 const std::function<void(const std::string&)>& chosen);

}  // namespace dotweaver::app
