#include "core/front_end/run_choices.h"

#include <charconv>

#include "core/model/editor_file.h"

namespace dotweaver {

namespace {

constexpr std::string_view kPacePrefix = "pace:";
constexpr std::string_view kScalePrefix = "scale:";
constexpr std::string_view kBrushPrefix = "brush:";
constexpr std::string_view kTrue = "true";
constexpr std::string_view kFalse = "false";

std::string PaceItemId(Pace pace) { return std::string(kPacePrefix) + PaceName(pace); }

const RunCheck* CheckWithId(std::string_view id) {
  for (const RunCheck& check : kRunChecks) {
    if (check.id == id) return &check;
  }
  return nullptr;
}

std::string StoredScale(const std::optional<DisplayScale>& scale) {
  return scale ? scale->Text() : std::string(kDesktopScaleValue);
}

// A stored or chosen scale: "desktop" or a decimal scale; nothing for any
// other text.
std::optional<std::optional<DisplayScale>> ScaleNamed(std::string_view name) {
  if (name == kDesktopScaleValue) return std::optional<DisplayScale>();
  if (const std::optional<DisplayScale> scale = DisplayScale::Parse(name)) return scale;
  return std::nullopt;
}

bool InMenu(DisplayScale scale) {
  for (int32_t thousandths : kMenuScaleThousandths) {
    if (scale.thousandths() == thousandths) return true;
  }
  return false;
}

std::string StoredEditor(const ChosenEditor& editor) {
  return editor ? EditorFileText(*editor) : std::string(kDefaultEditorValue);
}

std::string StoredPace(int32_t pause_ms) {
  if (const std::optional<Pace> pace = PaceOfPause(pause_ms)) return PaceName(*pace);
  return std::to_string(pause_ms);
}

}  // namespace

PassOptions ToPassOptions(const RunChoices& choices, DisplayScale desktop_scale) {
  return PassOptions{choices.pause_ms, choices.verify, choices.scale.value_or(desktop_scale)};
}

ImportOptions ToImportOptions(const RunChoices& choices) {
  return ImportOptions{.fit = choices.fit, .dither = choices.dither};
}

std::shared_ptr<const Editor> EditorInUse(const RunChoices& choices) {
  if (!choices.editor && choices.brush == 1) return nullptr;
  auto editor = std::make_shared<Editor>(choices.editor ? *choices.editor : DefaultEditor());
  editor->brush = choices.brush;
  return editor;
}

std::string BrushMenuText(int32_t brush) { return "Кисть: " + std::to_string(brush) + " пикс."; }

std::string EditorMenuText(const Editor& editor) {
  const std::string name = editor.name.empty() ? std::string("без имени") : editor.name;
  return "Редактор: " + name + " (" + std::to_string(editor.colours.size()) + " цветов)";
}

std::string_view PaceMenuText(Pace pace) {
  switch (pace) {
    case Pace::kOriginal:
      return "Темп: обычный (50 мс)";
    case Pace::kFast:
      return "Темп: быстрый (5 мс)";
    case Pace::kFastest:
      return "Темп: самый быстрый";
  }
  return "Темп: обычный (50 мс)";
}

std::string ScaleMenuText(DisplayScale scale) {
  // Per cent with a decimal comma where needed: "125 %", "133,3 %".
  std::string percent = std::to_string(scale.thousandths() / 10);
  if (const int32_t tenths = scale.thousandths() % 10; tenths != 0) {
    percent += ',';
    percent += std::to_string(tenths);
  }
  return "Масштаб: " + percent + " %";
}

std::optional<Pace> PaceOfPause(int32_t pause_ms) {
  for (Pace pace : kMenuPaces) {
    if (PauseOf(pace) == pause_ms) return pace;
  }
  return std::nullopt;
}

std::optional<int32_t> ParseBrush(std::string_view text) {
  const std::optional<int32_t> brush = ParsePauseMs(text);
  if (!brush || *brush < 1 || *brush > kLargestBrush) return std::nullopt;
  return brush;
}

std::optional<int32_t> ParsePauseMs(std::string_view text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) {
    return std::nullopt;
  }
  return value;
}

std::vector<RunMenuItem> RunMenuItems(const RunChoices& choices, bool can_resume) {
  std::vector<RunMenuItem> items;
  if (can_resume) {
    items.push_back(
        {std::string(kResumeItem), std::string(kResumeMenuText), RunMenuItemKind::kAction});
    items.push_back({});
  }
  for (Pace pace : kMenuPaces) {
    items.push_back({PaceItemId(pace), std::string(PaceMenuText(pace)), RunMenuItemKind::kPace,
                     PauseOf(pace) == choices.pause_ms});
  }
  if (!PaceOfPause(choices.pause_ms)) {
    items.push_back({std::string(kPacePrefix) + std::to_string(choices.pause_ms),
                     "Темп: " + std::to_string(choices.pause_ms) + " мс", RunMenuItemKind::kPace,
                     true, false});
  }
  items.push_back({});
  items.push_back({std::string(kScalePrefix) + std::string(kDesktopScaleValue),
                   std::string(kDesktopScaleMenuText), RunMenuItemKind::kScale, !choices.scale});
  for (int32_t thousandths : kMenuScaleThousandths) {
    const DisplayScale scale = *DisplayScale::FromThousandths(thousandths);
    items.push_back({std::string(kScalePrefix) + scale.Text(), ScaleMenuText(scale),
                     RunMenuItemKind::kScale, choices.scale == scale});
  }
  if (choices.scale && !InMenu(*choices.scale)) {
    items.push_back({std::string(kScalePrefix) + choices.scale->Text(),
                     ScaleMenuText(*choices.scale), RunMenuItemKind::kScale, true, false});
  }
  items.push_back({});
  items.push_back({std::string(kDefaultEditorItem), std::string(kDefaultEditorMenuText),
                   RunMenuItemKind::kEditor, !choices.editor});
  if (choices.editor) {
    items.push_back({std::string(kChosenEditorItem), EditorMenuText(*choices.editor),
                     RunMenuItemKind::kEditor, true, false});
  }
  items.push_back(
      {std::string(kOpenEditorItem), std::string(kOpenEditorMenuText), RunMenuItemKind::kAction});
  items.push_back(
      {std::string(kLearnEditorItem), std::string(kLearnEditorMenuText), RunMenuItemKind::kAction});
  items.push_back(
      {std::string(kSaveEditorItem), std::string(kSaveEditorMenuText), RunMenuItemKind::kAction});
  items.push_back({});
  for (int32_t brush = 1; brush <= kMenuLargestBrush; ++brush) {
    items.push_back({std::string(kBrushPrefix) + std::to_string(brush), BrushMenuText(brush),
                     RunMenuItemKind::kBrush, choices.brush == brush});
  }
  if (choices.brush > kMenuLargestBrush) {
    items.push_back({std::string(kBrushPrefix) + std::to_string(choices.brush),
                     BrushMenuText(choices.brush), RunMenuItemKind::kBrush, true, false});
  }
  items.push_back({});
  for (const RunCheck& check : kRunChecks) {
    items.push_back({std::string(check.id), std::string(check.text), RunMenuItemKind::kCheck,
                     choices.*check.flag});
  }
  return items;
}

std::vector<std::string> RunChoiceKeys() {
  std::vector<std::string> keys{std::string(kPaceKey)};
  for (const RunCheck& check : kRunChecks) keys.emplace_back(check.id);
  keys.emplace_back(kScaleKey);
  keys.emplace_back(kEditorKey);
  keys.emplace_back(kBrushKey);
  return keys;
}

StoredChoices StoreRunChoices(const RunChoices& choices) {
  StoredChoices stored{{std::string(kPaceKey), StoredPace(choices.pause_ms)}};
  for (const RunCheck& check : kRunChecks) {
    stored[std::string(check.id)] = std::string(choices.*check.flag ? kTrue : kFalse);
  }
  stored[std::string(kScaleKey)] = StoredScale(choices.scale);
  stored[std::string(kEditorKey)] = StoredEditor(choices.editor);
  stored[std::string(kBrushKey)] = std::to_string(choices.brush);
  return stored;
}

RunChoices RunChoicesFromStore(const StoredChoices& stored) {
  RunChoices choices;
  if (const auto pace = stored.find(std::string(kPaceKey)); pace != stored.end()) {
    if (const std::optional<Pace> named = PaceNamed(pace->second)) {
      choices.pause_ms = PauseOf(*named);
    } else if (const std::optional<int32_t> pause = ParsePauseMs(pace->second)) {
      choices.pause_ms = *pause;
    }
  }
  for (const RunCheck& check : kRunChecks) {
    const auto value = stored.find(std::string(check.id));
    if (value == stored.end()) continue;
    if (value->second == kTrue) choices.*check.flag = true;
    if (value->second == kFalse) choices.*check.flag = false;
  }
  if (const auto scale = stored.find(std::string(kScaleKey)); scale != stored.end()) {
    if (const auto named = ScaleNamed(scale->second)) choices.scale = *named;
  }
  if (const auto editor = stored.find(std::string(kEditorKey));
      editor != stored.end() && editor->second != kDefaultEditorValue) {
    if (Result<Editor> read = ParseEditor(editor->second, kEditorKey)) {
      choices.editor = ChosenEditor(std::move(read).value());
    }
  }
  if (const auto brush = stored.find(std::string(kBrushKey)); brush != stored.end()) {
    if (const std::optional<int32_t> named = ParseBrush(brush->second)) choices.brush = *named;
  }
  return choices;
}

StoredChoices ChooseEditor(RunChoices& choices, const Editor& editor) {
  choices.editor = ChosenEditor(editor);
  choices.brush = editor.brush;
  return {{std::string(kEditorKey), StoredEditor(choices.editor)},
          {std::string(kBrushKey), std::to_string(choices.brush)}};
}

StoredChoices ChooseRunMenuItem(RunChoices& choices, std::string_view id) {
  if (id.starts_with(kPacePrefix)) {
    const std::optional<Pace> pace = PaceNamed(id.substr(kPacePrefix.size()));
    if (!pace) return {};
    choices.pause_ms = PauseOf(*pace);
    return {{std::string(kPaceKey), PaceName(*pace)}};
  }
  if (id.starts_with(kScalePrefix)) {
    const auto named = ScaleNamed(id.substr(kScalePrefix.size()));
    // Only the menu's scales can be chosen; another shows disabled.
    if (!named || (*named && !InMenu(**named))) return {};
    choices.scale = *named;
    return {{std::string(kScaleKey), StoredScale(choices.scale)}};
  }
  if (id == kDefaultEditorItem) {
    choices.editor = {};
    return {{std::string(kEditorKey), StoredEditor(choices.editor)}};
  }
  if (id.starts_with(kBrushPrefix)) {
    const std::optional<int32_t> brush = ParseBrush(id.substr(kBrushPrefix.size()));
    if (!brush || *brush > kMenuLargestBrush) return {};
    choices.brush = *brush;
    return {{std::string(kBrushKey), std::to_string(choices.brush)}};
  }
  const RunCheck* check = CheckWithId(id);
  if (check == nullptr) return {};
  bool& flag = choices.*check->flag;
  flag = !flag;
  return {{std::string(check->id), std::string(flag ? kTrue : kFalse)}};
}

RunChoices Overridden(RunChoices choices, const RunChoiceOverrides& overrides) {
  if (overrides.pause_ms) choices.pause_ms = *overrides.pause_ms;
  if (overrides.verify) choices.verify = *overrides.verify;
  if (overrides.fit) choices.fit = *overrides.fit;
  if (overrides.dither) choices.dither = *overrides.dither;
  if (overrides.scale) choices.scale = *overrides.scale;
  if (overrides.editor) {
    choices.editor = overrides.editor;
    choices.brush = overrides.editor->brush;
  }
  if (overrides.brush) choices.brush = *overrides.brush;
  if (overrides.learn_editor) choices.learn_editor = true;
  return choices;
}

}  // namespace dotweaver
