// The plan tool with an editor file and a brush.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "plan_tool_fixture.h"

namespace dotweaver {
namespace {

// Red, black and white always on the screen, the white one at a fractional
// point; a 2-pixel brush and a pause longer than the original pace's.
constexpr const char* kThreeColours = R"({"name": "three", "palette": "shown",
  "colours": [{"rgb": "#ff0000", "at": [0, 0]}, {"rgb": "#000000", "at": [20, 0]},
              {"rgb": "#FFFFFF", "at": [40.5, -10]}],
  "brush": 2, "pause_ms": 80})";

class PlanToolEditorTest : public PlanToolTest {
 protected:
  std::string EditorOption(const char* text = kThreeColours) {
    return " --editor " + Quoted(dir_.WriteText("three.json", text).string());
  }
};

TEST_F(PlanToolEditorTest, FactsCountTheEditorsColoursAndPause) {
  // The sample's olive (128, 127, 26) lies nearest to white by CIEDE2000, its
  // near-reds nearest to red; one click selects a colour always shown.
  const RunResult run = Run(WriteSample().string() + EditorOption());
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out,
            "size: 3 x 2\npixels: 6\npalette indices (3): 1 2 3\n"
            "palette selections: 3\nclicks: 4\ndrags: 2\nestimated time: 0.72 s\n");
}

TEST_F(PlanToolEditorTest, ActionsClickTheEditorsPointsAndTheBrushSquaresCentres) {
  const RunResult run =
      Run(WriteSample().string() + EditorOption() + " --actions --origin 100,200 --anchor 300,400");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  // Pixel i of a 2-pixel brush at 2 i + 1; 40.5 rounds away from zero.
  EXPECT_EQ(run.out,
            "click 300 400\ndrag 101 201 201\nclick 101 203\n"                   // red
            "click 320 400\nclick 103 201\n"                                     // black
            "click 341 390\nclick 103 203\ndrag 105 201 201\nclick 105 203\n");  // white
}

TEST_F(PlanToolEditorTest, BrushOverridesTheEditorsAndAppliesToTheDefaultEditor) {
  const std::string actions =
      WriteSample().string() + " --actions --origin 100,200 --anchor 300,400";
  const RunResult run = Run(actions + EditorOption() + " --brush 1");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out,
            "click 300 400\ndrag 100 200 200\nclick 100 201\n"
            "click 320 400\nclick 101 200\n"
            "click 341 390\nclick 101 201\ndrag 102 200 200\nclick 102 201\n");
  // The default editor with a 3-pixel brush: its palette, pixel i at 3 i + 1.
  const RunResult wide = Run(actions + " --brush 3");
  EXPECT_EQ(wide.exit_code, 0) << wide.err;
  EXPECT_EQ(wide.out,
            "click 300 400\nclick 300 204\nclick 104 201\n"
            "click 300 400\nclick 328 302\nclick 104 204\n"
            "click 300 400\nclick 468 288\ndrag 101 201 201\nclick 101 204\n"
            "click 300 400\nclick 538 358\ndrag 107 201 201\nclick 107 204\n");
}

TEST_F(PlanToolEditorTest, PreviewShowsTheEditorsColours) {
  const fs::path preview = dir_ / "preview.bmp";
  const RunResult run =
      Run(WriteSample().string() + EditorOption() + " --preview " + Quoted(preview.string()));
  EXPECT_EQ(run.exit_code, 0) << run.err;
  Image expected(3, 2);
  for (const auto& [x, y, c] : {std::tuple{0, 0, Rgb{255, 0, 0}},
                                {1, 0, Rgb{0, 0, 0}},
                                {2, 0, Rgb{255, 255, 255}},
                                {0, 1, Rgb{255, 0, 0}},
                                {1, 1, Rgb{255, 255, 255}},
                                {2, 1, Rgb{255, 255, 255}}})
    expected.set_pixel(x, y, c);
  const Result<Image> loaded = LoadBmpFile(preview);
  ASSERT_TRUE(loaded) << loaded.error().message;
  EXPECT_EQ(*loaded, expected);
}

TEST_F(PlanToolEditorTest, BrokenEditorFilePrintsItsMessage) {
  const fs::path file = dir_.WriteText("broken.json", R"({"name": "x", "palette": "up"})");
  const RunResult run = Run(WriteSample().string() + " --editor " + Quoted(file.string()));
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, "Editor file \"" + file.string() +
                         "\": \"palette\" must be \"pop-up\" or \"shown\".\n");
  EXPECT_EQ(run.out, "");
}

TEST_F(PlanToolEditorTest, BrushOutsideItsRangeIsAUsageError) {
  for (const char* brush : {"0", "65", "2.5", ""}) {
    const RunResult run = Run("a.bmp --brush " + std::string(brush));
    EXPECT_EQ(run.exit_code, 2) << brush;
  }
  EXPECT_EQ(Run("a.bmp --editor").exit_code, 2);
}

}  // namespace
}  // namespace dotweaver
