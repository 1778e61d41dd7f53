#pragma once

#include <cstdint>
#include <string>

#include "core/pass/editor_grid_learning.h"

namespace dotweaver {

// What the check of a drawn picture found, for the front end to tell the
// user. Counts are picture pixels.
struct PassReport {
  bool verified = false;     // the picture was read back from the screen
  bool interrupted = false;  // a key or a failure ended the repair before its last check
  int32_t checked = 0;       // compared at the first check
  int32_t repaired = 0;      // wrong at the first check, right at the last
  int32_t still_wrong = 0;   // wrong at the last check made
  // Not compared at the last check: under this program's main window, or
  // beyond the screen's edge.
  int32_t under_main_window = 0;
  int32_t off_screen = 0;
  int32_t rounds = 0;  // repair rounds made
  // Whether the pixels were placed on the editor's learned pixel grid.
  EditorGridOutcome grid = EditorGridOutcome::kNotNeeded;
  friend bool operator==(const PassReport&, const PassReport&) = default;
};

// One line of Russian for the user, e.g. "Проверка: исправлено 12 пикселей;
// все пиксели совпадают.", followed by kGridNotLearnedText when the grid
// could not be learned; empty when nothing was verified and the grid needed
// no learning or was learned.
inline constexpr const char* kGridNotLearnedText =
    "Границы пикселей редактора на экране не найдены: точки взяты по масштабу, и соседние "
    "пиксели могли попасть в один пиксель редактора.";
std::string PassReportText(const PassReport& report);

// The progress text shown while repairing: "Исправление: N пикселей из M".
std::string RepairProgressText(int32_t count, int32_t total);

}  // namespace dotweaver
