#include "core/model/nearest_colour_cells.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dotweaver {

namespace {

// The cubes cover L from -32 to 128 and a, b from -128 to 128, every colour
// sRGB holds with room to spare.
constexpr double kLeastL = -32;
constexpr double kLeastAB = -128;
constexpr double kSpanL = 160;
constexpr double kSpanAB = 256;
// Each cube is taken this much larger than its cells, so that a point the
// cell index puts inside lies inside whatever the rounding of that index.
constexpr double kOverlap = 1e-9;

double Side(int level) { return NearestColourCells::kCoarsestSide / (1 << level); }

struct Cell {
  int32_t l = 0;
  int32_t a = 0;
  int32_t b = 0;
};

int32_t Count(double span, int level) { return static_cast<int32_t>(span / Side(level)); }

bool CellOf(const Lab& lab, int level, Cell& cell) {
  const double scale = 1 / Side(level);
  const double l = std::floor((lab.l - kLeastL) * scale);
  const double a = std::floor((lab.a - kLeastAB) * scale);
  const double b = std::floor((lab.b - kLeastAB) * scale);
  // Written so that NaN fails too.
  if (!(l >= 0 && l < Count(kSpanL, level) && a >= 0 && a < Count(kSpanAB, level) && b >= 0 &&
        b < Count(kSpanAB, level)))
    return false;
  cell = {static_cast<int32_t>(l), static_cast<int32_t>(a), static_cast<int32_t>(b)};
  return true;
}

size_t IndexOf(const Cell& cell, int level) {
  const auto side = static_cast<size_t>(Count(kSpanAB, level));
  return (static_cast<size_t>(cell.l) * side + static_cast<size_t>(cell.a)) * side +
         static_cast<size_t>(cell.b);
}

LabBox BoxOf(const Cell& cell, int level) {
  const double side = Side(level);
  return {kLeastL + cell.l * side - kOverlap,  kLeastL + (cell.l + 1) * side + kOverlap,
          kLeastAB + cell.a * side - kOverlap, kLeastAB + (cell.a + 1) * side + kOverlap,
          kLeastAB + cell.b * side - kOverlap, kLeastAB + (cell.b + 1) * side + kOverlap};
}

}  // namespace

NearestColourCells::NearestColourCells(std::vector<Lab> labs) : labs_(std::move(labs)) {
  candidates_.reserve(labs_.size());
  for (size_t i = 0; i < labs_.size(); ++i) {
    const Lab& lab = labs_[i];
    candidates_.push_back({lab, std::sqrt(lab.a * lab.a + lab.b * lab.b)});
    entries_.push_back({0, static_cast<int32_t>(i + 1)});
  }
  spans_.push_back({0, static_cast<uint32_t>(entries_.size())});
  cells_.resize(kLevels);
  for (int level = 0; level < kLevels; ++level) {
    cells_[static_cast<size_t>(level)].assign(static_cast<size_t>(Count(kSpanL, level)) *
                                                  static_cast<size_t>(Count(kSpanAB, level)) *
                                                  static_cast<size_t>(Count(kSpanAB, level)),
                                              -1);
  }
}

int32_t NearestColourCells::Nearest(const Lab& lab) {
  Cell finest;
  if (!CellOf(lab, kLevels - 1, finest)) return CompareAll(lab);
  int32_t& cube = cells_[kLevels - 1][IndexOf(finest, kLevels - 1)];
  if (cube < 0) cube = Resolve(lab);
  return Compare(lab, spans_[static_cast<size_t>(cube)]);
}

int32_t NearestColourCells::Resolve(const Lab& lab) {
  int32_t cube = 0;  // every colour
  for (int level = 0; level < kLevels; ++level) {
    Cell cell;
    CellOf(lab, level, cell);  // inside, as the finest cell is
    int32_t& filled = cells_[static_cast<size_t>(level)][IndexOf(cell, level)];
    if (filled < 0) filled = Fill(BoxOf(cell, level), spans_[static_cast<size_t>(cube)]);
    cube = filled;
    const Span span = spans_[static_cast<size_t>(cube)];
    if (span.end - span.begin <= kFewEnough) break;
  }
  return cube;
}

int32_t NearestColourCells::Fill(const LabBox& box, Span parent) {
  const BoxDifferences differences(box);
  // First every colour's rough least, then the exact bounds of those that
  // may still be nearest, beginning with the roughly nearest one: the least
  // of the most differences met so far (a colour whose least exceeds it is
  // never nearest in the box) then falls at once.
  scratch_.clear();
  size_t first = 0;
  for (uint32_t i = parent.begin; i < parent.end; ++i) {
    const int32_t position = entries_[i].position;
    const Candidate& c = candidates_[static_cast<size_t>(position - 1)];
    // The least over the parent holds in the box too.
    scratch_.push_back(
        {std::max(entries_[i].least, differences.RoughLeast(c.lab, c.chroma)), position});
    if (scratch_.back().least < scratch_[first].least) first = scratch_.size() - 1;
  }
  std::swap(scratch_[0], scratch_[first]);
  double bound = std::numeric_limits<double>::infinity();
  size_t kept = 0;
  for (const Entry& e : scratch_) {
    if (e.least > bound) continue;
    const Candidate& c = candidates_[static_cast<size_t>(e.position - 1)];
    const DifferenceRange range = differences.Range(c.lab, c.chroma);
    if (range.least > bound) continue;
    bound = std::min(bound, range.most);
    scratch_[kept++] = {range.least, e.position};
  }
  scratch_.resize(kept);
  std::erase_if(scratch_, [bound](const Entry& e) { return e.least > bound; });
  std::sort(scratch_.begin(), scratch_.end(), [](const Entry& p, const Entry& q) {
    return p.least < q.least || (p.least == q.least && p.position < q.position);
  });
  const auto begin = static_cast<uint32_t>(entries_.size());
  entries_.insert(entries_.end(), scratch_.begin(), scratch_.end());
  spans_.push_back({begin, static_cast<uint32_t>(entries_.size())});
  return static_cast<int32_t>(spans_.size() - 1);
}

int32_t NearestColourCells::Compare(const Lab& lab, Span span) {
  if (span.end - span.begin == 1) return entries_[span.begin].position;
  // Bounds first, which set aside all but the nearest unless two come
  // within their width (near ties); the differences themselves decide
  // between the colours left. Ascending least: once a colour's least
  // exceeds the least most, every later one's does.
  const double chroma = std::sqrt(lab.a * lab.a + lab.b * lab.b);
  double bound = std::numeric_limits<double>::infinity();
  near_.clear();
  for (uint32_t i = span.begin; i < span.end && entries_[i].least <= bound; ++i) {
    const int32_t position = entries_[i].position;
    const Candidate& c = candidates_[static_cast<size_t>(position - 1)];
    const DifferenceRange range = Ciede2000Bounds(lab, chroma, c.lab, c.chroma);
    if (range.least > bound) continue;
    bound = std::min(bound, range.most);
    near_.push_back({range.least, position});
  }
  int32_t best_position = 0;
  double best = std::numeric_limits<double>::infinity();
  size_t left = 0;
  for (const Entry& e : near_) left += e.least <= bound ? 1 : 0;
  for (const Entry& e : near_) {
    if (e.least > bound) continue;
    if (left == 1) return e.position;
    const double difference = Ciede2000(lab, labs_[static_cast<size_t>(e.position - 1)]);
    if (difference < best || (difference == best && e.position < best_position)) {
      best = difference;
      best_position = e.position;
    }
  }
  return best_position;
}

int32_t NearestColourCells::CompareAll(const Lab& lab) { return Compare(lab, spans_[0]); }

}  // namespace dotweaver
