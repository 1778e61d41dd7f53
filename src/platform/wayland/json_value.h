#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dotweaver::platform {

// A parsed JSON value, as much of JSON as the compositor's replies use:
// numbers are doubles, strings UTF-8 with their escapes undone (\u escapes
// of the basic plane only; a surrogate pair becomes two replacement marks).
struct JsonValue {
  enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject };
  Kind kind = Kind::kNull;
  bool boolean = false;
  double number = 0;
  std::string string;
  std::vector<JsonValue> items;                            // kArray
  std::vector<std::pair<std::string, JsonValue>> members;  // kObject, in order

  // The member named `key` of an object; null for anything else or a
  // missing member.
  const JsonValue* Find(std::string_view key) const;
  // The member's value when it is of that kind.
  std::optional<double> NumberAt(std::string_view key) const;
  std::optional<bool> BoolAt(std::string_view key) const;
  const std::string* StringAt(std::string_view key) const;
};

// The value `text` holds, whitespace around it allowed; nothing when it is
// not JSON or nests deeper than 64 levels.
std::optional<JsonValue> ParseJson(std::string_view text);

}  // namespace dotweaver::platform
