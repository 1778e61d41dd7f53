#include "platform/wayland/hot_key_bindings.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace dotweaver::platform {

namespace {

struct ComboName {
  BoundCombo combo;
  const char* keys;  // as sway's bindsym spells them
  const char* word;  // in the binding's command
};

constexpr std::array<ComboName, kBoundComboCount> kCombos = {{
    {BoundCombo::kEscape, "Escape", "escape"},
    {BoundCombo::kF2, "F2", "f2"},
    {BoundCombo::kCtrlF2, "Ctrl+F2", "ctrl-f2"},
}};

// --inhibited: the binding acts while a program inhibits shortcuts.
// --no-warn: no notice when it replaces a binding of the user's.
// --no-repeat: sway would otherwise run the press binding again at the
// keyboard's repeat rate while the keys stay down.
constexpr const char* kFlags = "--no-warn --inhibited --no-repeat ";

void AppendCommands(std::string& out, const ComboName& combo, std::string_view tag, bool bind) {
  for (const bool release : {false, true}) {
    if (!out.empty()) out += "; ";
    out += bind ? "bindsym " : "unbindsym ";
    out += bind ? kFlags : "--inhibited ";
    if (release) out += "--release ";
    out += combo.keys;
    if (bind) {
      out += " nop ";
      out += tag;
      out += '-';
      out += combo.word;
      out += release ? "-up" : "-down";
    }
  }
}

}  // namespace

ComboSet CombosOf(HotKeys keys) {
  ComboSet out;
  switch (keys) {
    case HotKeys::kNone:
      break;
    case HotKeys::kPass:
      out.set(static_cast<size_t>(BoundCombo::kEscape));
      out.set(static_cast<size_t>(BoundCombo::kF2));
      break;
    case HotKeys::kResume:
      out.set(static_cast<size_t>(BoundCombo::kCtrlF2));
      break;
  }
  return out;
}

std::string BindingCommands(ComboSet combos, std::string_view tag, bool bind) {
  std::string out;
  for (const ComboName& combo : kCombos) {
    if (combos.test(static_cast<size_t>(combo.combo))) AppendCommands(out, combo, tag, bind);
  }
  return out;
}

std::string UnbindEveryCombo() {
  std::string out;
  for (const ComboName& combo : kCombos) AppendCommands(out, combo, {}, false);
  return out;
}

std::optional<BindingEdge> ParseBindingEvent(std::string_view payload, std::string_view tag) {
  // The payload comes from a socket: any shape may arrive, so nothing is
  // taken without asking its type first.
  const nlohmann::json event = nlohmann::json::parse(payload, nullptr, /*allow_exceptions=*/false);
  const auto binding = event.find("binding");
  if (binding == event.end()) return std::nullopt;
  const auto command = binding->find("command");
  if (command == binding->end() || !command->is_string()) return std::nullopt;
  const std::string& text = command->get_ref<const std::string&>();
  const std::string prefix = "nop " + std::string(tag) + "-";
  if (text.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  const std::string_view rest = std::string_view(text).substr(prefix.size());
  for (const ComboName& combo : kCombos) {
    const std::string word = combo.word;
    if (rest == word + "-down") return BindingEdge{combo.combo, true};
    if (rest == word + "-up") return BindingEdge{combo.combo, false};
  }
  return std::nullopt;
}

}  // namespace dotweaver::platform
