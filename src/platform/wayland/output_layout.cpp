#include "platform/wayland/output_layout.h"

#include <algorithm>
#include <utility>

#include "platform/wayland/json_value.h"

namespace dotweaver::platform {

namespace {

std::optional<LayoutRect> RectOf(const JsonValue& output) {
  const JsonValue* rect = output.Find("rect");
  if (rect == nullptr) return std::nullopt;
  const auto x = rect->NumberAt("x"), y = rect->NumberAt("y");
  const auto width = rect->NumberAt("width"), height = rect->NumberAt("height");
  if (!x || !y || !width || !height || *width <= 0 || *height <= 0) return std::nullopt;
  return LayoutRect{static_cast<int32_t>(*x), static_cast<int32_t>(*y),
                    static_cast<int32_t>(*width), static_cast<int32_t>(*height)};
}

}  // namespace

std::optional<OutputLayout> ParseOutputLayout(std::string_view get_outputs_reply,
                                              std::string_view primary_name) {
  const std::optional<JsonValue> outputs = ParseJson(get_outputs_reply);
  if (!outputs || outputs->kind != JsonValue::Kind::kArray) return std::nullopt;
  // Each with its output's name.
  std::optional<std::pair<LayoutRect, std::string>> first, focused, named;
  int64_t left = 0, top = 0, right = 0, bottom = 0;
  for (const JsonValue& output : outputs->items) {
    if (output.BoolAt("active") != true) continue;
    const std::optional<LayoutRect> rect = RectOf(output);
    if (!rect) continue;
    const std::string* name = output.StringAt("name");
    std::pair<LayoutRect, std::string> entry{*rect, name != nullptr ? *name : std::string()};
    if (!named && !primary_name.empty() && entry.second == primary_name) named = entry;
    if (!focused && output.BoolAt("focused") == true) focused = entry;
    if (!first) {
      first = entry;
      left = rect->x;
      top = rect->y;
      right = int64_t{rect->x} + rect->width;
      bottom = int64_t{rect->y} + rect->height;
    }
    left = std::min<int64_t>(left, rect->x);
    top = std::min<int64_t>(top, rect->y);
    right = std::max<int64_t>(right, int64_t{rect->x} + rect->width);
    bottom = std::max<int64_t>(bottom, int64_t{rect->y} + rect->height);
  }
  if (!first) return std::nullopt;
  OutputLayout layout;
  const auto& primary = named ? *named : focused ? *focused : *first;
  layout.primary = primary.first;
  layout.primary_name = primary.second;
  layout.extent = {static_cast<int32_t>(left), static_cast<int32_t>(top),
                   static_cast<int32_t>(right - left), static_cast<int32_t>(bottom - top)};
  return layout;
}

}  // namespace dotweaver::platform
