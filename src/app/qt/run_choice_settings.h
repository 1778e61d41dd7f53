#pragma once

#include "core/front_end/run_choices.h"

// Where the Qt front end keeps the run choices: the user's settings of
// organization and application "Dotweaver", group "run", one key each (see
// core/front_end/run_choices.h); on Linux ~/.config/Dotweaver/Dotweaver.conf.
namespace dotweaver::app {

// What the settings hold for the run choices' keys; keys never written are
// left out.
StoredChoices ReadStoredRunChoices();
// Writes `changed` over what is stored, and syncs it to disk at once.
void WriteStoredRunChoices(const StoredChoices& changed);

}  // namespace dotweaver::app
