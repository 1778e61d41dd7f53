#include "core/model/colour_reduction.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/model/editor_colours.h"
#include "core/model/palette.h"

namespace dotweaver {
namespace {

// Every channel value's level and reduced value, from the two conversions
// themselves, so each pixel costs three table look-ups.
struct Reduction {
  std::array<uint8_t, 256> level{};
  std::array<uint8_t, 256> value{};
};

const Reduction& Reductions() {
  static const Reduction reduction = [] {
    Reduction table;
    for (int v = 0; v < 256; ++v) {
      uint8_t channel = static_cast<uint8_t>(v);
      QuantizeChannel(channel);
      table.level[static_cast<size_t>(v)] = channel;
      LevelToChannel(channel);
      table.value[static_cast<size_t>(v)] = channel;
    }
    return table;
  }();
  return reduction;
}

void ReduceNearest(const Image& source, ColorGrid& grid, Image& preview) {
  const Reduction& reduction = Reductions();
  // Row by row, following the pictures' memory; every pixel is finished on
  // its own, so the order does not change the result.
  for (int32_t y = 0; y < source.height(); ++y) {
    for (int32_t x = 0; x < source.width(); ++x) {
      const Rgb c = source.pixel(x, y);
      grid.set(
          x, y,
          PaletteIndexOfLevels(reduction.level[c.r], reduction.level[c.g], reduction.level[c.b]));
      preview.set_pixel(x, y, {reduction.value[c.r], reduction.value[c.g], reduction.value[c.b]});
    }
  }
}

// Floyd-Steinberg error diffusion, serpentine (see ReduceToPalette), with
// `reduce` choosing each pixel's colour: given the colour wanted there (the
// source's plus the error handed to it, each channel clamped to 0..255) it
// gives what the grid cell holds and the colour drawn.
template <typename Reduce>
void DiffuseErrors(const Image& source, ColorGrid& grid, Image& preview, Reduce reduce) {
  const int32_t width = source.width();
  // Errors in sixteenths for this row and the next, three channels a pixel,
  // with a spare pixel at each end for errors handed past the edges.
  const size_t slots = (static_cast<size_t>(width) + 2) * 3;
  std::vector<int32_t> here(slots, 0);
  std::vector<int32_t> below(slots, 0);
  for (int32_t y = 0; y < source.height(); ++y) {
    const bool rightwards = y % 2 == 0;
    const int32_t step = rightwards ? 1 : -1;
    for (int32_t i = 0; i < width; ++i) {
      const int32_t x = rightwards ? i : width - 1 - i;
      const Rgb c = source.pixel(x, y);
      const std::array<uint8_t, 3> channels = {c.r, c.g, c.b};
      const size_t at = (static_cast<size_t>(x) + 1) * 3;
      std::array<uint8_t, 3> wanted{};
      for (size_t k = 0; k < 3; ++k) {
        wanted[k] =
            static_cast<uint8_t>(std::clamp(channels[k] + ((here[at + k] + 8) >> 4), 0, 255));
      }
      const auto [cell, chosen] = reduce(wanted);
      const std::array<uint8_t, 3> values = {chosen.r, chosen.g, chosen.b};
      for (size_t k = 0; k < 3; ++k) {
        const int32_t error = wanted[k] - values[k];
        const auto ahead = static_cast<size_t>(static_cast<ptrdiff_t>(at + k) + 3 * step);
        const auto behind = static_cast<size_t>(static_cast<ptrdiff_t>(at + k) - 3 * step);
        here[ahead] += 7 * error;
        below[behind] += 3 * error;
        below[at + k] += 5 * error;
        below[ahead] += error;
      }
      grid.set(x, y, cell);
      preview.set_pixel(x, y, chosen);
    }
    std::swap(here, below);
    std::fill(below.begin(), below.end(), 0);
  }
}

void ReduceDithered(const Image& source, ColorGrid& grid, Image& preview) {
  const Reduction& reduction = Reductions();
  DiffuseErrors(source, grid, preview, [&reduction](const std::array<uint8_t, 3>& wanted) {
    const uint8_t r = wanted[0], g = wanted[1], b = wanted[2];
    return std::pair{
        PaletteIndexOfLevels(reduction.level[r], reduction.level[g], reduction.level[b]),
        Rgb{reduction.value[r], reduction.value[g], reduction.value[b]}};
  });
}

void ReduceNearestToEditor(const Image& source, EditorColours& colours, ColorGrid& grid,
                           Image& preview) {
  for (int32_t y = 0; y < source.height(); ++y) {
    for (int32_t x = 0; x < source.width(); ++x) {
      const int32_t position = colours.Nearest(source.pixel(x, y));
      grid.set(x, y, position);
      preview.set_pixel(x, y, colours.rgb(position));
    }
  }
}

void ReduceDitheredToEditor(const Image& source, EditorColours& colours, ColorGrid& grid,
                            Image& preview) {
  DiffuseErrors(source, grid, preview, [&colours](const std::array<uint8_t, 3>& wanted) {
    const int32_t position = colours.Nearest({wanted[0], wanted[1], wanted[2]});
    return std::pair{position, colours.rgb(position)};
  });
}

}  // namespace

void ReduceToEditor(const Image& source, EditorColours& colours, bool dither, ColorGrid& grid,
                    Image& preview) {
  if (colours.palette_rule()) return ReduceToPalette(source, dither, grid, preview);
  preview = Image(source.width(), source.height());
  if (dither) {
    ReduceDitheredToEditor(source, colours, grid, preview);
  } else {
    ReduceNearestToEditor(source, colours, grid, preview);
  }
}

void ReduceToPalette(const Image& source, bool dither, ColorGrid& grid, Image& preview) {
  preview = Image(source.width(), source.height());
  if (dither) {
    ReduceDithered(source, grid, preview);
  } else {
    ReduceNearest(source, grid, preview);
  }
}

}  // namespace dotweaver
