#include "core/model/editor_colours.h"

#include <utility>

#include "core/model/palette.h"

namespace dotweaver {

namespace {

constexpr int kCacheBits = 16;

uint32_t Packed(Rgb c) { return (uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b) + 1; }

size_t Slot(uint32_t key) {
  return static_cast<size_t>((uint64_t{key} * 0x9E3779B97F4A7C15u) >> (64 - kCacheBits));
}

}  // namespace

bool HasPaletteColours(const Editor& editor) {
  static const Editor palette = DefaultEditor();
  if (editor.colours.size() != palette.colours.size()) return false;
  for (size_t i = 0; i < palette.colours.size(); ++i) {
    if (editor.colours[i].rgb != palette.colours[i].rgb) return false;
  }
  return true;
}

EditorColours::EditorColours(const Editor& editor) : palette_rule_(HasPaletteColours(editor)) {
  rgbs_.reserve(editor.colours.size());
  for (const EditorColour& colour : editor.colours) rgbs_.push_back(colour.rgb);
  if (palette_rule_) return;
  std::vector<Lab> labs;
  labs.reserve(rgbs_.size());
  for (const Rgb rgb : rgbs_) labs.push_back(LabOfRgb(rgb));
  cells_.emplace(std::move(labs));
  cache_keys_.assign(size_t{1} << kCacheBits, 0);
  cache_positions_.assign(size_t{1} << kCacheBits, 0);
}

int32_t EditorColours::Nearest(Rgb colour) {
  if (palette_rule_) {
    QuantizeChannel(colour.r);
    QuantizeChannel(colour.g);
    QuantizeChannel(colour.b);
    return PaletteIndexOfLevels(colour.r, colour.g, colour.b);
  }
  const uint32_t key = Packed(colour);
  const size_t slot = Slot(key);
  if (cache_keys_[slot] == key) return cache_positions_[slot];
  const int32_t found = cells_->Nearest(LabOfRgb(colour));
  cache_keys_[slot] = key;
  cache_positions_[slot] = static_cast<uint16_t>(found);
  return found;
}

}  // namespace dotweaver
