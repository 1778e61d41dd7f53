#include "core/front_end/main_run_choices.h"

namespace dotweaver {

void ApplyRunChoices(MainController& controller, const RunChoices& choices,
                     platform::ScreenReader* screen) {
  controller.set_pass_options(ToPassOptions(choices, controller.desktop_scale()), screen);
  controller.set_import_options(ToImportOptions(choices));
}

RunChoices StartingRunChoices(const StoredChoices& stored, const RunChoiceOverrides& overrides) {
  return Overridden(RunChoicesFromStore(stored), overrides);
}

void ChooseRunItem(std::string_view id, RunChoices& choices, MainController& controller,
                   platform::ScreenReader* screen,
                   const std::function<void(const StoredChoices&)>& store) {
  const StoredChoices changed = ChooseRunMenuItem(choices, id);
  if (changed.empty()) return;
  ApplyRunChoices(controller, choices, screen);
  store(changed);
}

}  // namespace dotweaver
