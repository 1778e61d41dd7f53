#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/picture/image.h"

// The drawing editor a pass draws into: the colours it offers and where each
// is clicked, how its palette is reached, and its brush. The default editor
// is the one every earlier version drew into: a pop-up grid of the 216
// web-safe colours in 14-pixel cells, 196 pixels above the colour button, and
// a 1-pixel brush.
namespace dotweaver {

// A point relative to the palette anchor (the crosshair's centre), in the
// editor's pixels (96-dpi pixels; a pass multiplies them by the display
// scale), held in thousandths so that fractional positions scale exactly.
struct EditorOffset {
  int32_t x_thousandths = 0;
  int32_t y_thousandths = 0;
  friend bool operator==(const EditorOffset&, const EditorOffset&) = default;
};

struct EditorColour {
  Rgb rgb;
  EditorOffset at;
  friend bool operator==(const EditorColour&, const EditorColour&) = default;
};

enum class PaletteKind {
  kPopUp,  // a click on the anchor opens the palette, then the colour is clicked
  kShown,  // the colours are always on the screen: the colour alone is clicked
};

inline constexpr int32_t kLargestEditorColours = 1024;
inline constexpr int32_t kLargestBrush = 64;

struct Editor {
  std::string name;
  PaletteKind palette = PaletteKind::kPopUp;
  // 1 to kLargestEditorColours distinct colours, in the order a pass draws
  // them.
  std::vector<EditorColour> colours;
  // Each picture pixel becomes a brush x brush square of editor pixels,
  // 1 to kLargestBrush.
  int32_t brush = 1;
  // The pause the editor needs after every action, when it needs its own.
  std::optional<int32_t> pause_ms;
  friend bool operator==(const Editor&, const Editor&) = default;
};

// The default editor: colour k (0-based) is palette index k + 1 at its cell's
// offset (14 (Column - 1), 14 (Row - 1) - 196).
Editor DefaultEditor();

}  // namespace dotweaver
