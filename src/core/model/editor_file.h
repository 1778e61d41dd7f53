#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/result.h"
#include "core/model/editor.h"

// Editor files: an editor as JSON, for people to keep and share.
//
//   {"name": "...", "palette": "pop-up" | "shown",
//    "colours": [{"rgb": "#rrggbb", "at": [dx, dy]}, ...],
//    "brush": b, "pause_ms": p}
//
// `at` is the point to click, relative to the palette anchor, in editor
// pixels: numbers of at most three decimals from -kLargestEditorOffset to
// kLargestEditorOffset. 1 to kLargestEditorColours distinct colours, in the
// order a pass draws them. `brush` (1 to kLargestBrush, 1 when left out) and
// `pause_ms` (0 to kLargestEditorPauseMs, the pace's own when left out) are
// optional; every other key is refused.
namespace dotweaver {

inline constexpr int32_t kLargestEditorOffset = 16'384;
inline constexpr int32_t kLargestEditorPauseMs = 10'000;
// Far more than 1,024 colours take, so that no file is read into memory
// whole only to be refused.
inline constexpr int64_t kLargestEditorFileBytes = 1 << 20;

// Reads the editor that `text` describes. On any departure from the format
// the error (kBadEditorFile) reads "Editor file "<file>": <key>: <what is
// wrong>.", <file> being `file_name` and <key> the JSON path of the value at
// fault, such as colours[3].at[1].
Result<Editor> ParseEditor(std::string_view text, std::string_view file_name);

// Reads the editor file at `path`; its name in messages is the path as
// PathForDisplay shows it. A file that cannot be opened gets the same message
// as a picture file (kCannotOpen); a file above kLargestEditorFileBytes is
// refused before it is parsed.
Result<Editor> ReadEditorFile(const std::filesystem::path& path);

// The file text of `editor` (which must be one ParseEditor accepts): one
// colour a line, positions in their shortest decimal form.
std::string EditorFileText(const Editor& editor);

// Writes EditorFileText(editor) to `path`, replacing what was there; a file
// that cannot be written gets kCannotWrite.
Result<> WriteEditorFile(const Editor& editor, const std::filesystem::path& path);

}  // namespace dotweaver
