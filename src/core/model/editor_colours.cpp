#include "core/model/editor_colours.h"

#include <algorithm>
#include <cmath>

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
  by_lightness_.reserve(rgbs_.size());
  labs_.reserve(rgbs_.size());
  for (size_t i = 0; i < rgbs_.size(); ++i) {
    const Lab lab = LabOfRgb(rgbs_[i]);
    labs_.push_back(lab);
    by_lightness_.push_back(
        {lab, std::sqrt(lab.a * lab.a + lab.b * lab.b), static_cast<int32_t>(i + 1)});
  }
  std::stable_sort(by_lightness_.begin(), by_lightness_.end(),
                   [](const Candidate& p, const Candidate& q) { return p.lab.l < q.lab.l; });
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
    if (cache_keys_[slot] == key) return last_ = cache_positions_[slot];
    if (cache_keys_[slot] == 0) break;
  }
  const int32_t found = Search(colour);
  Keep(key, found);
  return last_ = found;
}

int32_t EditorColours::Search(Rgb colour) {
  const Lab wanted = LabOfRgb(colour);
  const double chroma = std::sqrt(wanted.a * wanted.a + wanted.b * wanted.b);
  // The last answer, usually near, bounds the search from the start.
  int32_t best_position = last_;
  double best = Ciede2000(wanted, labs_[static_cast<size_t>(last_ - 1)]);
  const auto consider = [&](const Candidate& c, double lightness_term) {
    // First a bound of no root: the a'b' distance is at least the ab one, S_C
    // is below 1 + 0.045 * 1.5 * the mean chroma, and the rotation keeps at
    // least 1 - sin 60 of the chroma and hue terms.
    const double da = c.lab.a - wanted.a;
    const double db = c.lab.b - wanted.b;
    const double sc = 1 + 0.03375 * (chroma + c.chroma);
    if ((lightness_term * lightness_term + 0.1339 * (da * da + db * db) / (sc * sc)) * (1 - 1e-9) >
        best * best)
      return;
    if (Ciede2000LowerBound(wanted, chroma, c.lab, c.chroma) > best) return;
    const double difference = Ciede2000(wanted, c.lab);
    if (difference < best || (difference == best && c.position < best_position)) {
      best = difference;
      best_position = c.position;
    }
  };
  // Outwards from the wanted lightness, the nearer lightness first, each way
  // until the lightness term alone puts every colour further out beyond the
  // best.
  const auto n = static_cast<ptrdiff_t>(by_lightness_.size());
  ptrdiff_t up = std::lower_bound(by_lightness_.begin(), by_lightness_.end(), wanted.l,
                                  [](const Candidate& c, double l) { return c.lab.l < l; }) -
                 by_lightness_.begin();
  ptrdiff_t down = up - 1;
  const auto lightness_term = [&](ptrdiff_t i) {
    const double l = by_lightness_[static_cast<size_t>(i)].lab.l;
    return std::fabs(l - wanted.l) / LightnessWeight((l + wanted.l) / 2);
  };
  double up_term = up < n ? lightness_term(up) : 0;
  double down_term = down >= 0 ? lightness_term(down) : 0;
  for (;;) {
    const bool up_open = up < n && up_term * (1 - 1e-9) <= best;
    const bool down_open = down >= 0 && down_term * (1 - 1e-9) <= best;
    if (!up_open && !down_open) break;
    if (up_open && (!down_open || up_term <= down_term)) {
      consider(by_lightness_[static_cast<size_t>(up)], up_term);
      if (++up < n) up_term = lightness_term(up);
    } else {
      consider(by_lightness_[static_cast<size_t>(down)], down_term);
      if (--down >= 0) down_term = lightness_term(down);
    }
  }
  return best_position;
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
