#pragma once

#include <cstdint>

namespace dotweaver {

// The rows of one vertical run in a picture column, first and last inclusive.
// A run is drawn as its scan reaches its last row: a drag from `first` down
// to `last - 1` when it has two rows or more, then a click on `last`.
struct VerticalRun {
  int32_t first = 0;
  int32_t last = 0;

  bool has_drag() const { return last > first; }
  int32_t drag_end() const { return last - 1; }
  int32_t pixels() const { return last - first + 1; }
};

// The run rule of every pass over a picture column: the drawing, the repair
// and the figures counted ahead of them. Visits rows 0 to height - 1 top to
// bottom; at each row asks `visit(y)` first, and stops there when it returns
// false (a run not yet ended is then dropped, and nothing more is asked).
// `colour(y)` is the colour row y is drawn in, 0 for a row not drawn; a run
// is a longest stretch of consecutive rows of one colour, and `on_run(run)`
// is called at its last row, after that row's visit. Looks one row ahead, so
// `colour` must not change during the walk.
template <typename Visit, typename Colour, typename OnRun>
void WalkVerticalRuns(int32_t height, Visit&& visit, Colour&& colour, OnRun&& on_run) {
  int32_t first = -1;  // of the run under way; -1 between runs
  for (int32_t y = 0; y < height; ++y) {
    if (!visit(y)) return;
    const int32_t here = colour(y);
    if (here == 0) continue;
    if (first < 0) first = y;
    if (y + 1 < height && colour(y + 1) == here) continue;
    on_run(VerticalRun{first, y});
    first = -1;
  }
}

}  // namespace dotweaver
