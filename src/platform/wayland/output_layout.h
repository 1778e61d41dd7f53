#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dotweaver::platform {

// A rectangle of the compositor's output layout, in layout pixels (which are
// also XWayland's root-window pixels).
struct LayoutRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  friend bool operator==(const LayoutRect&, const LayoutRect&) = default;
};

struct OutputLayout {
  // The output that counts as the primary monitor (Wayland has none of its
  // own), and its name.
  LayoutRect primary;
  std::string primary_name;
  // The bounding box of every active output: the extent absolute pointer
  // motion is scaled to.
  LayoutRect extent;
  friend bool operator==(const OutputLayout&, const OutputLayout&) = default;
};

// The layout described by sway's reply to get_outputs; nothing when it is
// not such a reply or no output is active with a non-empty rectangle. The
// primary output is the active one named `primary_name`, else the focused
// one, else the first: naming the one chosen before keeps it primary while
// the focus moves between monitors, as it does with the pointer.
std::optional<OutputLayout> ParseOutputLayout(std::string_view get_outputs_reply,
                                              std::string_view primary_name = {});

}  // namespace dotweaver::platform
