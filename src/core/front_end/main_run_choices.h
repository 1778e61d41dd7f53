#pragma once

#include <functional>
#include <string_view>

#include "core/front_end/main_controller.h"
#include "core/front_end/run_choices.h"
#include "platform/screen_reader.h"

// The run choices of a main window, the same in every front end: read once
// from the settings store at start, overridden for the run by the command
// line, changed by the run menu and stored as they change.
namespace dotweaver {

// Gives `controller`'s passes and loads from now on what `choices` make;
// passes read `screen` (which may be null, see MainController), and the
// scale "as the desktop" is the controller's desktop_scale().
void ApplyRunChoices(MainController& controller, const RunChoices& choices,
                     platform::ScreenReader* screen);

// The choices a main window starts with: what `stored` holds (defaults for
// what it lacks), with `overrides` over them.
RunChoices StartingRunChoices(const StoredChoices& stored, const RunChoiceOverrides& overrides);

// The user chose the run menu's item `id`: the choice holds from the next
// pass or load on, and `store` gets at once what changed, as it is stored.
// The editor actions run through the controller: an editor read or learned
// becomes the chosen one, with its brush; saving writes the editor in use
// (the one the last pass learned, when every pass learns it).
// An id that is no enabled item changes nothing and stores nothing.
void ChooseRunItem(std::string_view id, RunChoices& choices, MainController& controller,
                   platform::ScreenReader* screen,
                   const std::function<void(const StoredChoices&)>& store);

}  // namespace dotweaver
