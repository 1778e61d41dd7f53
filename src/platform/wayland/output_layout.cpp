#include "platform/wayland/output_layout.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <utility>

namespace dotweaver::platform {

namespace {

using nlohmann::json;

// The member `key` of `object` when it is a number that 32 bits hold;
// nothing for anything else (the reply comes from a socket, so any shape may
// arrive). Fractions are cut off.
std::optional<int32_t> Int32At(const json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number()) return std::nullopt;
  const double value = found->get<double>();
  if (!(value >= INT32_MIN && value <= INT32_MAX)) return std::nullopt;
  return static_cast<int32_t>(value);
}

bool IsTrue(const json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_boolean() && found->get<bool>();
}

std::optional<LayoutRect> RectOf(const json& output) {
  const auto rect = output.find("rect");
  if (rect == output.end()) return std::nullopt;
  const auto x = Int32At(*rect, "x"), y = Int32At(*rect, "y");
  const auto width = Int32At(*rect, "width"), height = Int32At(*rect, "height");
  if (!x || !y || !width || !height || *width <= 0 || *height <= 0) return std::nullopt;
  return LayoutRect{*x, *y, *width, *height};
}

}  // namespace

std::optional<OutputLayout> ParseOutputLayout(std::string_view get_outputs_reply,
                                              std::string_view primary_name) {
  const json outputs = json::parse(get_outputs_reply, nullptr, /*allow_exceptions=*/false);
  if (!outputs.is_array()) return std::nullopt;
  // Each with its output's name.
  std::optional<std::pair<LayoutRect, std::string>> first, focused, named;
  int64_t left = 0, top = 0, right = 0, bottom = 0;
  for (const json& output : outputs) {
    if (!IsTrue(output, "active")) continue;
    const std::optional<LayoutRect> rect = RectOf(output);
    if (!rect) continue;
    const auto name = output.find("name");
    std::pair<LayoutRect, std::string> entry{*rect, name != output.end() && name->is_string()
                                                        ? name->get<std::string>()
                                                        : std::string()};
    if (!named && !primary_name.empty() && entry.second == primary_name) named = entry;
    if (!focused && IsTrue(output, "focused")) focused = entry;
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
