#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/picture_model.h"
#include "core/pass/pass_figures.h"
#include "core/pass/pointer_actions.h"

namespace dotweaver::plan {

// What a loaded picture means for a drawing pass, as the plan tool reports it.
struct PlanFacts {
  int32_t width = 0;
  int32_t height = 0;
  int32_t pixel_total = 0;
  // Ascending, each present index once: for an editor other than the default
  // one, the positions of its colours in its order.
  std::vector<int32_t> palette_indices;
  PassFigures pass;  // a full pass with no key pressed
};

// The facts of a pass at the pace of `pause_ms`.
PlanFacts CollectFacts(const PictureModel& model, int32_t pause_ms = kActionPauseMs);

// The picture's grid cells as text: one line per picture row, top row first,
// the row's palette indices separated by single spaces.
std::string GridText(const PictureModel& model);

std::string FactsText(const PlanFacts& facts);
std::string FactsJson(const PlanFacts& facts);

}  // namespace dotweaver::plan
