#include "core/model/editor_file.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <vector>

#include "core/picture/path_text.h"

namespace dotweaver {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kPopUpWord = "pop-up";
constexpr std::string_view kShownWord = "shown";

// The keys the parser saw twice, found while parsing (the parsed object keeps
// only the last value of a repeated key). Follows the nesting of the editor
// format only, deeper values are never keys of it.
class RepeatedKeys {
 public:
  bool operator()(int /*depth*/, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
      case Json::parse_event_t::array_start:
        if (levels_.size() >= kDeepest) {
          ++untracked_;
        } else {
          Level level;
          level.array = event == Json::parse_event_t::array_start;
          levels_.push_back(std::move(level));
        }
        break;
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        if (untracked_ > 0) {
          --untracked_;
        } else if (!levels_.empty()) {
          levels_.pop_back();
          CountValue();
        }
        break;
      case Json::parse_event_t::key:
        if (untracked_ == 0 && !levels_.empty()) Key(parsed.get<std::string>());
        break;
      case Json::parse_event_t::value:
        if (untracked_ == 0) CountValue();
        break;
    }
    return true;
  }

  const std::optional<std::string>& first() const { return first_; }

 private:
  static constexpr size_t kDeepest = 4;  // file, colours, a colour, its position

  struct Level {
    bool array = false;
    int64_t index = 0;  // of the element under way, in an array
    std::string key;    // under way, in an object
    std::set<std::string> keys;
  };

  void Key(std::string key) {
    Level& level = levels_.back();
    if (!level.keys.insert(key).second && !first_) {
      std::string path;
      for (size_t i = 0; i + 1 < levels_.size(); ++i) {
        const Level& outer = levels_[i];
        if (outer.array) {
          path += '[';
          path += std::to_string(outer.index);
          path += ']';
        } else {
          if (!path.empty()) path += '.';
          path += outer.key;
        }
      }
      first_ = path.empty() ? key : path + "." + key;
    }
    level.key = std::move(key);
  }

  void CountValue() {
    if (!levels_.empty() && levels_.back().array) ++levels_.back().index;
  }

  std::vector<Level> levels_;
  size_t untracked_ = 0;
  std::optional<std::string> first_;
};

// The messages of one file.
class Complaint {
 public:
  explicit Complaint(std::string_view file_name) : file_(file_name) {}

  Error About(const std::string& key, const std::string& what) const {
    return Whole("\"" + key + "\" " + what);
  }
  Error Whole(const std::string& what) const {
    return Error{ErrorCause::kBadEditorFile, "Editor file \"" + file_ + "\": " + what + "."};
  }

 private:
  std::string file_;
};

std::optional<Rgb> ParseRgb(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  const auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  uint8_t channels[3] = {};
  for (size_t k = 0; k < 3; ++k) {
    const int high = nibble(text[1 + 2 * k]);
    const int low = nibble(text[2 + 2 * k]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[k] = static_cast<uint8_t>(high * 16 + low);
  }
  return Rgb{channels[0], channels[1], channels[2]};
}

// A position of at most three decimals within the range, in thousandths. A
// number given with more decimals parses to another double than its
// thousandths do, and is refused.
std::optional<int32_t> ParseThousandths(const Json& value) {
  constexpr int64_t kLargest = int64_t{kLargestEditorOffset} * 1000;
  if (value.is_number_unsigned()) {
    if (value.get<uint64_t>() > static_cast<uint64_t>(kLargestEditorOffset)) return std::nullopt;
    return static_cast<int32_t>(value.get<int64_t>() * 1000);
  }
  if (value.is_number_integer()) {
    const int64_t whole = value.get<int64_t>();
    if (whole < -kLargestEditorOffset || whole > kLargestEditorOffset) return std::nullopt;
    return static_cast<int32_t>(whole * 1000);
  }
  if (!value.is_number_float()) return std::nullopt;
  const double number = value.get<double>();
  if (!(std::fabs(number) <= kLargestEditorOffset)) return std::nullopt;
  const int64_t thousandths = std::llround(number * 1000);
  if (thousandths < -kLargest || thousandths > kLargest) return std::nullopt;
  if (static_cast<double>(thousandths) / 1000 != number) return std::nullopt;
  return static_cast<int32_t>(thousandths);
}

std::optional<int32_t> ParseWhole(const Json& value, int32_t least, int32_t most) {
  if (!value.is_number_integer()) return std::nullopt;
  if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(most))
    return std::nullopt;
  const int64_t whole = value.get<int64_t>();
  if (whole < least || whole > most) return std::nullopt;
  return static_cast<int32_t>(whole);
}

std::string RgbText(Rgb rgb) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text = "#";
  for (uint8_t channel : {rgb.r, rgb.g, rgb.b}) {
    text += kDigits[channel >> 4];
    text += kDigits[channel & 15];
  }
  return text;
}

Result<EditorColour> ParseColour(const Json& entry, const std::string& key,
                                 const Complaint& complaint) {
  if (!entry.is_object()) return complaint.About(key, "must be an object with \"rgb\" and \"at\"");
  for (const auto& [name, ignored] : entry.items()) {
    if (name != "rgb" && name != "at")
      return complaint.About(key + "." + name, "is not a key of an editor file");
  }
  const auto rgb_value = entry.find("rgb");
  if (rgb_value == entry.end()) return complaint.About(key + ".rgb", "is missing");
  const std::optional<Rgb> rgb = ParseRgb(*rgb_value);
  if (!rgb) return complaint.About(key + ".rgb", "must be a colour such as \"#ff8000\"");
  const auto at = entry.find("at");
  if (at == entry.end()) return complaint.About(key + ".at", "is missing");
  if (!at->is_array() || at->size() != 2)
    return complaint.About(key + ".at", "must be a list of two numbers, [dx, dy]");
  int32_t offset[2] = {};
  for (size_t k = 0; k < 2; ++k) {
    const std::optional<int32_t> thousandths = ParseThousandths((*at)[k]);
    if (!thousandths) {
      return complaint.About(key + ".at[" + std::to_string(k) + "]",
                             "must be a number from -" + std::to_string(kLargestEditorOffset) +
                                 " to " + std::to_string(kLargestEditorOffset) +
                                 " with at most three decimals");
    }
    offset[k] = *thousandths;
  }
  return EditorColour{*rgb, EditorOffset{offset[0], offset[1]}};
}

Result<std::vector<EditorColour>> ParseColours(const Json& file, const Complaint& complaint) {
  const auto colours = file.find("colours");
  if (colours == file.end()) return complaint.About("colours", "is missing");
  if (!colours->is_array() || colours->empty() || colours->size() > kLargestEditorColours) {
    return complaint.About(
        "colours", "must be a list of 1 to " + std::to_string(kLargestEditorColours) + " colours");
  }
  std::vector<EditorColour> parsed;
  parsed.reserve(colours->size());
  std::map<uint32_t, size_t> first_of;  // each colour's first position
  for (size_t i = 0; i < colours->size(); ++i) {
    const std::string key = "colours[" + std::to_string(i) + "]";
    Result<EditorColour> colour = ParseColour((*colours)[i], key, complaint);
    if (!colour) return colour.error();
    const Rgb rgb = colour->rgb;
    const uint32_t packed = uint32_t{rgb.r} << 16 | uint32_t{rgb.g} << 8 | rgb.b;
    const auto [earlier, first] = first_of.emplace(packed, i);
    if (!first) {
      return complaint.About(key + ".rgb", "repeats " + RgbText(rgb) + " of \"colours[" +
                                               std::to_string(earlier->second) + "]\"");
    }
    parsed.push_back(*colour);
  }
  return parsed;
}

Result<Editor> ParseEditorObject(const Json& file, const Complaint& complaint) {
  if (!file.is_object()) return complaint.Whole("the file must hold one JSON object");
  for (const auto& [name, ignored] : file.items()) {
    if (name != "name" && name != "palette" && name != "colours" && name != "brush" &&
        name != "pause_ms")
      return complaint.About(name, "is not a key of an editor file");
  }
  Editor editor;
  const auto name = file.find("name");
  if (name == file.end()) return complaint.About("name", "is missing");
  if (!name->is_string()) return complaint.About("name", "must be a string");
  editor.name = name->get<std::string>();

  const auto palette = file.find("palette");
  if (palette == file.end()) return complaint.About("palette", "is missing");
  if (palette->is_string() && palette->get_ref<const std::string&>() == kPopUpWord) {
    editor.palette = PaletteKind::kPopUp;
  } else if (palette->is_string() && palette->get_ref<const std::string&>() == kShownWord) {
    editor.palette = PaletteKind::kShown;
  } else {
    return complaint.About("palette", "must be \"pop-up\" or \"shown\"");
  }

  Result<std::vector<EditorColour>> colours = ParseColours(file, complaint);
  if (!colours) return colours.error();
  editor.colours = std::move(colours).value();

  if (const auto brush = file.find("brush"); brush != file.end()) {
    const std::optional<int32_t> b = ParseWhole(*brush, 1, kLargestBrush);
    if (!b) {
      return complaint.About("brush",
                             "must be a whole number from 1 to " + std::to_string(kLargestBrush));
    }
    editor.brush = *b;
  }
  if (const auto pause = file.find("pause_ms"); pause != file.end()) {
    editor.pause_ms = ParseWhole(*pause, 0, kLargestEditorPauseMs);
    if (!editor.pause_ms) {
      return complaint.About(
          "pause_ms", "must be a whole number from 0 to " + std::to_string(kLargestEditorPauseMs));
    }
  }
  return editor;
}

// Thousandths in their shortest decimal form: "-196", "12.5", "0.125".
std::string OffsetText(int32_t thousandths) {
  const int64_t value = thousandths;
  const int64_t magnitude = value < 0 ? -value : value;
  std::string text = value < 0 ? "-" : "";
  text += std::to_string(magnitude / 1000);
  int64_t rest = magnitude % 1000;
  if (rest == 0) return text;
  text += '.';
  for (int64_t unit = 100; rest > 0; unit /= 10) {
    text += static_cast<char>('0' + rest / unit);
    rest %= unit;
  }
  return text;
}

}  // namespace

Result<Editor> ParseEditor(std::string_view text, std::string_view file_name) {
  const Complaint complaint(file_name);
  RepeatedKeys repeated;
  Json file;
  try {
    file = Json::parse(text.begin(), text.end(), std::ref(repeated));
  } catch (const Json::parse_error& error) {
    return complaint.Whole("not JSON: it goes wrong at byte " + std::to_string(error.byte));
  }
  if (repeated.first()) return complaint.About(*repeated.first(), "is given twice");
  return ParseEditorObject(file, complaint);
}

Result<Editor> ReadEditorFile(const std::filesystem::path& path) {
  const std::string shown = PathForDisplay(path);
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  std::error_code ignored;
  if (!file.is_open() || std::filesystem::is_directory(path, ignored)) {
    const int error = !file.is_open() && errno != 0 ? errno : file.is_open() ? EISDIR : EIO;
    return Error{ErrorCause::kCannotOpen,
                 "Cannot open file \"" + shown + "\". " + std::strerror(error)};
  }
  // One byte beyond the limit tells a file that is too large.
  std::string text(static_cast<size_t>(kLargestEditorFileBytes) + 1, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (file.bad()) {
    return Error{ErrorCause::kCannotOpen, "Cannot read file \"" + shown + "\"."};
  }
  text.resize(static_cast<size_t>(file.gcount()));
  if (static_cast<int64_t>(text.size()) > kLargestEditorFileBytes) {
    return Complaint(shown).Whole("larger than " +
                                  std::to_string(kLargestEditorFileBytes / (1 << 20)) +
                                  " MB, which no editor needs");
  }
  return ParseEditor(text, shown);
}

std::string EditorFileText(const Editor& editor) {
  std::string text =
      "{\n  \"name\": " + Json(editor.name).dump(-1, ' ', false, Json::error_handler_t::replace) +
      ",\n  \"palette\": \"" +
      std::string(editor.palette == PaletteKind::kShown ? kShownWord : kPopUpWord) +
      "\",\n  \"colours\": [\n";
  for (size_t i = 0; i < editor.colours.size(); ++i) {
    const EditorColour& colour = editor.colours[i];
    text += "    {\"rgb\": \"" + RgbText(colour.rgb) + "\", \"at\": [" +
            OffsetText(colour.at.x_thousandths) + ", " + OffsetText(colour.at.y_thousandths) +
            "]}" + (i + 1 < editor.colours.size() ? ",\n" : "\n");
  }
  text += "  ],\n  \"brush\": " + std::to_string(editor.brush);
  if (editor.pause_ms) text += ",\n  \"pause_ms\": " + std::to_string(*editor.pause_ms);
  text += "\n}\n";
  return text;
}

Result<> WriteEditorFile(const Editor& editor, const std::filesystem::path& path) {
  errno = 0;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file.is_open()) {
    return Error{ErrorCause::kCannotWrite, "Cannot create file \"" + PathForDisplay(path) + "\". " +
                                               std::strerror(errno != 0 ? errno : EIO)};
  }
  file << EditorFileText(editor);
  file.close();
  if (!file) {
    return Error{ErrorCause::kCannotWrite, "Cannot write file \"" + PathForDisplay(path) + "\""};
  }
  return Ok();
}

}  // namespace dotweaver
