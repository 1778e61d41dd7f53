#include "core/model/editor_colours.h"

#include <utility>

#include "core/model/palette.h"

namespace dotweaver {

namespace {

constexpr size_t kFirstCacheSlots = size_t{1} << 12;

uint32_t Packed(Rgb c) { return (uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b) + 1; }

size_t Slot(uint32_t key, size_t slots) {
  return static_cast<size_t>((uint64_t{key} * 0x9E3779B97F4A7C15u) >> 32) & (slots - 1);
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
  cache_keys_.assign(kFirstCacheSlots, 0);
  cache_positions_.assign(kFirstCacheSlots, 0);
}

int32_t EditorColours::Nearest(Rgb colour) {
  if (palette_rule_) {
    QuantizeChannel(colour.r);
    QuantizeChannel(colour.g);
    QuantizeChannel(colour.b);
    return PaletteIndexOfLevels(colour.r, colour.g, colour.b);
  }
  const uint32_t key = Packed(colour);
  const size_t slots = cache_keys_.size();
  for (size_t slot = Slot(key, slots);; slot = (slot + 1) & (slots - 1)) {
    if (cache_keys_[slot] == key) return cache_positions_[slot];
    if (cache_keys_[slot] == 0) break;
  }
  const int32_t found = cells_->Nearest(LabOfRgb(colour));
  Keep(key, found);
  return found;
}

void EditorColours::Keep(uint32_t key, int32_t position) {
  if (2 * (cached_ + 1) > cache_keys_.size()) {
    std::vector<uint32_t> keys(2 * cache_keys_.size(), 0);
    std::vector<uint16_t> positions(keys.size(), 0);
    for (size_t i = 0; i < cache_keys_.size(); ++i) {
      if (cache_keys_[i] == 0) continue;
      size_t slot = Slot(cache_keys_[i], keys.size());
      while (keys[slot] != 0) slot = (slot + 1) & (keys.size() - 1);
      keys[slot] = cache_keys_[i];
      positions[slot] = cache_positions_[i];
    }
    cache_keys_ = std::move(keys);
    cache_positions_ = std::move(positions);
  }
  size_t slot = Slot(key, cache_keys_.size());
  while (cache_keys_[slot] != 0) slot = (slot + 1) & (cache_keys_.size() - 1);
  cache_keys_[slot] = key;
  cache_positions_[slot] = static_cast<uint16_t>(position);
  ++cached_;
}

}  // namespace dotweaver
