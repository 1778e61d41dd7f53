#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input_backend.h"

namespace dotweaver::platform {

// The key combinations bound in sway to watch the hot keys. sway matches a
// binding's modifiers exactly, so F2 is bound without and with Ctrl apart.
enum class BoundCombo { kEscape, kF2, kCtrlF2 };
inline constexpr int kBoundComboCount = 3;
// A set of combinations, indexed by BoundCombo.
using ComboSet = std::bitset<kBoundComboCount>;

// The combinations bound while `keys` matter.
ComboSet CombosOf(HotKeys keys);

// A bound combination pressed (down) or released, from a binding event.
struct BindingEdge {
  BoundCombo combo = BoundCombo::kEscape;
  bool down = false;
  friend bool operator==(const BindingEdge&, const BindingEdge&) = default;
};

// One run_command payload that binds (or with `bind` false unbinds) the
// combinations of `combos`: a press binding and a release binding each, whose
// commands are "nop <tag>-<combo>-down" and "nop <tag>-<combo>-up". They work
// while a program inhibits shortcuts too: Esc must stop a pass whatever has
// the focus. The press binding does not repeat while the keys stay down, so
// each press event is a new press. Empty for no combination.
std::string BindingCommands(ComboSet combos, std::string_view tag, bool bind);
inline std::string BindingCommands(HotKeys keys, std::string_view tag, bool bind) {
  return BindingCommands(CombosOf(keys), tag, bind);
}
// Unbinds every combination any HotKeys binds; sway reports the ones not
// bound as failures and carries on with the rest.
std::string UnbindEveryCombo();

// The edge a binding event's payload reports when its command is one of
// BindingCommands' with `tag`; nothing for any other event.
std::optional<BindingEdge> ParseBindingEvent(std::string_view payload, std::string_view tag);

}  // namespace dotweaver::platform
