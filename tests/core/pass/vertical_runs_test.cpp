#include "core/pass/vertical_runs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace dotweaver {
namespace {

struct WalkCase {
  const char* name;
  std::vector<int32_t> colours;  // of rows 0, 1, ...; 0: not drawn
  int32_t stop_at;               // the row whose visit ends the walk; -1: none
  // "." for each visit, "[first,last]" for each run, in the order they came.
  std::string trace;
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class WalkVerticalRunsTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(WalkVerticalRunsTest, ReportsEachRunAtItsLastRow) {
  const WalkCase& c = GetParam();
  const auto height = static_cast<int32_t>(c.colours.size());
  std::string trace;
  WalkVerticalRuns(
      height,
      [&](int32_t y) {
        if (y == c.stop_at) return false;
        trace += ".";
        return true;
      },
      [&](int32_t y) {
        EXPECT_TRUE(y >= 0 && y < height) << "row " << y;
        return c.colours[static_cast<size_t>(y)];
      },
      [&](VerticalRun run) {
        trace.append("[").append(std::to_string(run.first));
        trace.append(",").append(std::to_string(run.last)).append("]");
      });
  EXPECT_EQ(trace, c.trace);
}

const WalkCase kWalkCases[] = {
    {"Empty", {}, -1, ""},
    {"NothingDrawn", {0, 0, 0}, -1, "..."},
    {"SingleRow", {5}, -1, ".[0,0]"},
    {"WholeColumn", {5, 5, 5}, -1, "...[0,2]"},
    {"RunEndsAtLastRow", {0, 4, 4}, -1, "...[1,2]"},
    {"GapsSplitRuns", {3, 0, 3, 3, 0, 0, 3}, -1, ".[0,0]...[2,3]...[6,6]"},
    // Runs of different colours that touch are still two runs.
    {"ColoursSplitRuns", {5, 5, 7, 7, 7, 5}, -1, "..[0,1]...[2,4].[5,5]"},
    // A walk that stops drops the run it is in and visits nothing more.
    {"StopInsideRun", {3, 0, 3, 3, 3}, 3, ".[0,0].."},
    {"StopAtFirstRow", {3, 3}, 0, ""},
};

INSTANTIATE_TEST_SUITE_P(Columns, WalkVerticalRunsTest, ::testing::ValuesIn(kWalkCases),
                         [](const ::testing::TestParamInfo<WalkCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace dotweaver
