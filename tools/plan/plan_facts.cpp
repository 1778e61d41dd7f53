#include "plan/plan_facts.h"

#include <cstdio>

#include "core/model/colour_presence.h"

namespace dotweaver::plan {
namespace {

std::string JoinIndices(const std::vector<int32_t>& indices, const char* separator) {
  std::string out;
  for (size_t i = 0; i < indices.size(); ++i) {
    if (i > 0) out += separator;
    out += std::to_string(indices[i]);
  }
  return out;
}

}  // namespace

PlanFacts CollectFacts(const PictureModel& model, int32_t pause_ms) {
  PlanFacts facts;
  facts.width = model.preview.width();
  facts.height = model.preview.height();
  facts.pixel_total = model.pixel_total;
  facts.palette_indices = FindColours(model).Indices();
  facts.pass = CountPassFigures(model, pause_ms);
  return facts;
}

std::string GridText(const PictureModel& model) {
  std::string out;
  for (int32_t y = 0; y < model.preview.height(); ++y) {
    for (int32_t x = 0; x < model.preview.width(); ++x) {
      if (x > 0) out += ' ';
      out += std::to_string(model.grid.at(x, y));
    }
    out += '\n';
  }
  return out;
}

std::string FactsText(const PlanFacts& facts) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f",
                static_cast<double>(facts.pass.duration_ms) / 1000);
  return "size: " + std::to_string(facts.width) + " x " + std::to_string(facts.height) + "\n" +
         "pixels: " + std::to_string(facts.pixel_total) + "\n" + "palette indices (" +
         std::to_string(facts.palette_indices.size()) +
         "): " + JoinIndices(facts.palette_indices, " ") + "\n" +
         "palette selections: " + std::to_string(facts.pass.palette_selections) + "\n" +
         "clicks: " + std::to_string(facts.pass.clicks) + "\n" +
         "drags: " + std::to_string(facts.pass.drags) + "\n" + "estimated time: " + seconds +
         " s\n";
}

std::string FactsJson(const PlanFacts& facts) {
  return "{\"width\": " + std::to_string(facts.width) +
         ", \"height\": " + std::to_string(facts.height) +
         ", \"pixel_total\": " + std::to_string(facts.pixel_total) + ", \"palette_indices\": [" +
         JoinIndices(facts.palette_indices, ", ") +
         "], \"palette_selections\": " + std::to_string(facts.pass.palette_selections) +
         ", \"clicks\": " + std::to_string(facts.pass.clicks) +
         ", \"drags\": " + std::to_string(facts.pass.drags) +
         ", \"duration_ms\": " + std::to_string(facts.pass.duration_ms) + "}\n";
}

}  // namespace dotweaver::plan
