#include "core/pass/palette_grid.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

namespace dotweaver {

namespace {

// Edges and sizes of one grid's cells may differ by this many device pixels:
// a fractional scale rounds each cell's edges to device pixels.
constexpr int32_t kSlack = 1;

bool Near(int32_t a, int32_t b) { return std::abs(a - b) <= kSlack; }

platform::ScreenPoint Centre(const platform::ScreenRect& box) {
  return {box.left + (box.right - box.left) / 2, box.top + (box.bottom - box.top) / 2};
}

// The rows (or columns) of a grid on one axis: where each begins and how far
// it reaches, in order.
struct Line {
  int32_t start = 0;
  int32_t size = 0;
};

// Lines from the cells' (start, size) on one axis: starts within kSlack of
// one another are one line. A line missing between two others, where the
// spacing of the rest says one or more belong, is put in at the spacing with
// `size`: its cells are all covered by larger rectangles.
std::vector<Line> LinesOf(std::vector<Line> seen, int32_t size) {
  std::sort(seen.begin(), seen.end(), [](Line a, Line b) { return a.start < b.start; });
  std::vector<Line> lines;
  for (Line line : seen) {
    if (lines.empty() || line.start - lines.back().start > kSlack) lines.push_back(line);
  }
  int32_t pitch = INT32_MAX;
  for (size_t i = 1; i < lines.size(); ++i) {
    pitch = std::min(pitch, lines[i].start - lines[i - 1].start);
  }
  std::vector<Line> filled;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) {
      const int32_t span = lines[i].start - lines[i - 1].start;
      const int32_t steps = (span + pitch / 2) / pitch;
      if (steps >= 2 && std::abs(span - steps * pitch) <= steps * kSlack) {
        for (int32_t step = 1; step < steps; ++step) {
          filled.push_back({lines[i - 1].start + (span * step + steps / 2) / steps, size});
        }
      }
    }
    filled.push_back(lines[i]);
  }
  return filled;
}

bool OnLineStart(const std::vector<Line>& lines, int32_t start) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](Line line) { return Near(line.start, start); });
}

bool OnLineEnd(const std::vector<Line>& lines, int32_t end) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](Line line) { return Near(line.start + line.size, end); });
}

}  // namespace

PaletteGrids::PaletteGrids(const platform::ScreenImage& image, DisplayScale scale)
    : regions_(image) {
  IndexCells(scale);
}

void PaletteGrids::IndexCells(DisplayScale scale) {
  const int32_t smallest = ScaledRound(scale, kSmallestPaletteCell);
  const int32_t largest = ScaledRound(scale, kLargestPaletteCell);
  const auto fits = [&](int32_t size) { return size >= smallest && size <= largest; };
  const std::vector<ColourRegion>& all = regions_.regions();
  may_be_cell_.assign(all.size(), false);
  for (size_t i = 0; i < all.size(); ++i) {
    const ColourRegion& r = all[i];
    if (r.touches_edge || !r.rectangle() || !fits(r.width()) || !fits(r.height())) continue;
    const auto index = static_cast<int32_t>(i);
    may_be_cell_[i] = true;
    cells_.push_back(index);
    by_top_[r.box.top].push_back(index);
    by_left_[r.box.left].push_back(index);
  }
}

std::vector<int32_t> PaletteGrids::GrowGrid(int32_t seed) const {
  const ColourRegion& first = region(seed);
  const int32_t reach = std::max(first.width(), first.height());
  const auto alike = [&](const ColourRegion& r) {
    return Near(r.width(), first.width()) && Near(r.height(), first.height());
  };
  // b follows a in a row (or a column) when their rows (columns) begin
  // together and at most `reach` lies between them.
  const auto apart = [&](int32_t a_start, int32_t a_end, int32_t b_start, int32_t b_end) {
    const int32_t gap = b_start >= a_end ? b_start - a_end : a_start - b_end;
    return gap >= 0 && gap <= reach;
  };
  std::vector<int32_t> grid{seed};
  std::vector<bool> taken(may_be_cell_.size(), false);
  taken[static_cast<size_t>(seed)] = true;
  std::deque<int32_t> next{seed};
  const auto visit = [&](const std::unordered_map<int32_t, std::vector<int32_t>>& lines,
                         int32_t start, const ColourRegion& a, bool in_row) {
    for (int32_t at = start - kSlack; at <= start + kSlack; ++at) {
      const auto line = lines.find(at);
      if (line == lines.end()) continue;
      for (int32_t b : line->second) {
        const ColourRegion& r = region(b);
        if (taken[static_cast<size_t>(b)] || !alike(r)) continue;
        const bool near = in_row ? apart(a.box.left, a.box.right, r.box.left, r.box.right)
                                 : apart(a.box.top, a.box.bottom, r.box.top, r.box.bottom);
        if (!near) continue;
        taken[static_cast<size_t>(b)] = true;
        grid.push_back(b);
        next.push_back(b);
      }
    }
  };
  while (!next.empty()) {
    const ColourRegion& a = region(next.front());
    next.pop_front();
    visit(by_top_, a.box.top, a, true);
    visit(by_left_, a.box.left, a, false);
  }
  return grid;
}

std::vector<FoundCell> PaletteGrids::ReadGrid(const std::vector<int32_t>& grid) const {
  const ColourRegion& first = region(grid.front());
  std::vector<Line> seen_rows;
  std::vector<Line> seen_columns;
  std::vector<bool> member(may_be_cell_.size(), false);
  for (int32_t cell : grid) {
    const ColourRegion& r = region(cell);
    seen_rows.push_back({r.box.top, r.height()});
    seen_columns.push_back({r.box.left, r.width()});
    member[static_cast<size_t>(cell)] = true;
  }
  const std::vector<Line> rows = LinesOf(seen_rows, first.height());
  const std::vector<Line> columns = LinesOf(seen_columns, first.width());
  // A rectangle beyond the grid's own cells counts for every cell it covers
  // where it begins and ends on the grid's rows and columns: touching cells
  // of one colour.
  const auto covers_cells = [&](const ColourRegion& r) {
    return !r.touches_edge && r.rectangle() && OnLineStart(rows, r.box.top) &&
           OnLineStart(columns, r.box.left) && OnLineEnd(rows, r.box.bottom) &&
           OnLineEnd(columns, r.box.right);
  };
  std::vector<FoundCell> cells;
  for (Line row : rows) {
    for (Line column : columns) {
      const platform::ScreenPoint centre =
          Centre({column.start, row.start, column.start + column.size, row.start + row.size});
      const std::optional<int32_t> at = regions_.RegionAt(centre);
      if (!at) continue;
      const ColourRegion& r = region(*at);
      if (member[static_cast<size_t>(*at)] || covers_cells(r)) {
        cells.push_back({centre, r.colour});
      }
    }
  }
  const bool two_colours = std::any_of(cells.begin(), cells.end(), [&](const FoundCell& c) {
    return c.colour != cells.front().colour;
  });
  if (cells.size() < 2 || !two_colours) return {};
  return cells;
}

std::vector<FoundCell> PaletteGrids::GridAt(platform::ScreenPoint p) const {
  const std::optional<int32_t> at = regions_.RegionAt(p);
  if (!at || !may_be_cell_[static_cast<size_t>(*at)]) return {};
  return ReadGrid(GrowGrid(*at));
}

std::vector<FoundCell> PaletteGrids::GridNewSince(const platform::ScreenImage& before) const {
  const auto is_new = [&](int32_t cell) {
    const ColourRegion& r = region(cell);
    return before.at(Centre(r.box)) != r.colour;
  };
  std::vector<bool> seen(may_be_cell_.size(), false);
  std::vector<int32_t> best;
  int32_t best_new = 1;  // a grid needs two new cells
  for (int32_t cell : cells_) {
    if (seen[static_cast<size_t>(cell)] || !is_new(cell)) continue;
    std::vector<int32_t> grid = GrowGrid(cell);
    const auto news = static_cast<int32_t>(std::count_if(grid.begin(), grid.end(), is_new));
    for (int32_t member : grid) seen[static_cast<size_t>(member)] = true;
    if (news > best_new) {
      best_new = news;
      best = std::move(grid);
    }
  }
  if (best.empty()) return {};
  return ReadGrid(best);
}

}  // namespace dotweaver
