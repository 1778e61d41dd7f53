#include "core/front_end/main_run_choices.h"

namespace dotweaver {

void ApplyRunChoices(MainController& controller, const RunChoices& choices,
                     platform::ScreenReader* screen) {
  controller.set_pass_options(ToPassOptions(choices, controller.desktop_scale()), screen);
  controller.set_import_options(ToImportOptions(choices));
  controller.set_editor(EditorInUse(choices));
  controller.set_learn_editor_each_pass(choices.learn_editor);
}

RunChoices StartingRunChoices(const StoredChoices& stored, const RunChoiceOverrides& overrides) {
  return Overridden(RunChoicesFromStore(stored), overrides);
}

void ChooseRunItem(std::string_view id, RunChoices& choices, MainController& controller,
                   platform::ScreenReader* screen,
                   const std::function<void(const StoredChoices&)>& store) {
  StoredChoices changed;
  if (id == kResumeItem) {
    controller.ResumeDrawing();
  } else if (id == kOpenEditorItem || id == kLearnEditorItem) {
    const std::optional<Editor> editor =
        id == kOpenEditorItem ? controller.OpenEditorFile() : controller.LearnEditor();
    if (editor) changed = ChooseEditor(choices, *editor);
  } else if (id == kSaveEditorItem) {
    // The controller's: what the choices make, or what the last pass learned
    // when every pass learns it.
    const std::shared_ptr<const Editor>& in_use = controller.editor();
    controller.SaveEditor(in_use ? *in_use : DefaultEditor());
  } else {
    changed = ChooseRunMenuItem(choices, id);
  }
  if (changed.empty()) return;
  ApplyRunChoices(controller, choices, screen);
  store(changed);
}

}  // namespace dotweaver
