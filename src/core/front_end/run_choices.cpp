#include "core/front_end/run_choices.h"

#include <charconv>

namespace dotweaver {

namespace {

constexpr std::string_view kPacePrefix = "pace:";
constexpr std::string_view kScalePrefix = "scale:";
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

std::optional<int32_t> ParsePauseMs(std::string_view text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) {
    return std::nullopt;
  }
  return value;
}

std::vector<RunMenuItem> RunMenuItems(const RunChoices& choices) {
  std::vector<RunMenuItem> items;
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
  return keys;
}

StoredChoices StoreRunChoices(const RunChoices& choices) {
  StoredChoices stored{{std::string(kPaceKey), StoredPace(choices.pause_ms)}};
  for (const RunCheck& check : kRunChecks) {
    stored[std::string(check.id)] = std::string(choices.*check.flag ? kTrue : kFalse);
  }
  stored[std::string(kScaleKey)] = StoredScale(choices.scale);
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
  return choices;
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
  return choices;
}

}  // namespace dotweaver
