// Runs the real dotweaver-plan executable and checks what it prints and writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/picture/bmp/bmp_decoder.h"
#include "core/picture/image.h"
#include "plan_tool_fixture.h"
#include "support/pictures.h"
#include "support/printers.h"
#include "support/temp_files.h"

namespace dotweaver {
namespace {

TEST_F(PlanToolTest, PrintsSizePixelsAndPresentIndices) {
  const RunResult run = Run(WriteSample().string());
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out,
            "size: 3 x 2\npixels: 6\npalette indices (4): 1 122 181 216\n"
            "palette selections: 4\nclicks: 4\ndrags: 2\nestimated time: 0.70 s\n");
}

TEST_F(PlanToolTest, JsonCarriesTheSameFacts) {
  const RunResult run = Run(WriteSample().string() + " --json");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(
      run.out,
      "{\"width\": 3, \"height\": 2, \"pixel_total\": 6, \"palette_indices\": [1, 122, 181, 216], "
      "\"palette_selections\": 4, \"clicks\": 4, \"drags\": 2, \"duration_ms\": 700}\n");
}

TEST_F(PlanToolTest, PaceSetsThePausesOfTheEstimateAndNothingElse) {
  const std::string sample = WriteSample().string();
  // 4 selections of two clicks, 4 clicks and 2 drags: 14 pauses.
  RunResult run = Run(sample + " --pace 5");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out,
            "size: 3 x 2\npixels: 6\npalette indices (4): 1 122 181 216\n"
            "palette selections: 4\nclicks: 4\ndrags: 2\nestimated time: 0.07 s\n");
  run = Run(sample + " --json --pace 0");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(
      run.out,
      "{\"width\": 3, \"height\": 2, \"pixel_total\": 6, \"palette_indices\": [1, 122, 181, 216], "
      "\"palette_selections\": 4, \"clicks\": 4, \"drags\": 2, \"duration_ms\": 0}\n");
  EXPECT_EQ(Run(sample + " --pace 50").out, Run(sample).out);
}

TEST_F(PlanToolTest, ActionsAreTheSameAtEveryPace) {
  const std::string actions =
      WriteSample().string() + " --actions --origin 100,200 --anchor 300,400";
  const RunResult original = Run(actions);
  const RunResult fastest = Run(actions + " --pace 0");
  EXPECT_EQ(fastest.exit_code, 0) << fastest.err;
  EXPECT_EQ(fastest.out, original.out);
}

TEST_F(PlanToolTest, ActionsListTheWholePassInScreenCoordinates) {
  const RunResult run =
      Run(WriteSample().string() + " --actions --origin 100,200 --anchor 300,400");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  // Colours in ascending index; each selected at the anchor then on its cell
  // (column 1 on the anchor's line, row 1 196 pixels above it); two-pixel runs
  // are a drag on the upper pixel and a click on the lower one.
  EXPECT_EQ(run.out,
            "click 300 400\nclick 300 204\nclick 101 200\n"                    // 1: cell (1, 1)
            "click 300 400\nclick 328 302\nclick 101 201\n"                    // 122: cell (3, 8)
            "click 300 400\nclick 468 288\ndrag 100 200 200\nclick 100 201\n"  // 181: (13, 7)
            "click 300 400\nclick 538 358\ndrag 102 200 200\nclick 102 201\n"  // 216: (18, 12)
  );
}

TEST_F(PlanToolTest, ScaleGivesTheActionsAtTheScalesPoints) {
  const std::string actions =
      WriteSample().string() + " --actions --origin 100,200 --anchor 300,400";
  EXPECT_EQ(Run(actions + " --scale 1").out, Run(actions).out);
  const RunResult run = Run(actions + " --scale 1.5");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  // Cells at 1.5 times their 96-dpi offsets from the anchor; pixels 0, 1 and 2
  // at floor(1.5 (i + 0.5)) = 0, 2 and 3 from the origin.
  EXPECT_EQ(run.out,
            "click 300 400\nclick 300 106\nclick 102 200\n"                    // 1: cell (1, 1)
            "click 300 400\nclick 342 253\nclick 102 202\n"                    // 122: cell (3, 8)
            "click 300 400\nclick 552 232\ndrag 100 200 200\nclick 100 202\n"  // 181: (13, 7)
            "click 300 400\nclick 657 337\ndrag 103 200 200\nclick 103 202\n"  // 216: (18, 12)
  );
}

TEST_F(PlanToolTest, ActionsAtTheEdgesOfTheCoordinateRangeWrapAsPlainSums) {
  const RunResult run = Run(WriteSample().string() +
                            " --actions --origin 2147483647,2147483647 --anchor -2147483648,0");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  // Pixel (1, 0) lies one past the largest x: the sum wraps to the smallest.
  EXPECT_EQ(run.out.substr(0, run.out.find('\n', run.out.find('\n', run.out.find('\n') + 1) + 1)),
            "click -2147483648 0\nclick -2147483648 -196\nclick -2147483648 2147483647");
}

TEST_F(PlanToolTest, GridListsRowsTopFirst) {
  const fs::path grid = dir_ / "grid.txt";
  ASSERT_EQ(Run(WriteSample().string() + " --grid " + grid.string()).exit_code, 0);
  EXPECT_EQ(ReadFile(grid), "181 1 216\n181 122 216\n");
}

TEST_F(PlanToolTest, PreviewReadsBackAsTheReducedPicture) {
  const fs::path preview = dir_ / "preview.bmp";
  ASSERT_EQ(Run(WriteSample().string() + " --preview " + preview.string()).exit_code, 0);
  const Result<Image> loaded = LoadBmpFile(preview);
  ASSERT_TRUE(loaded) << loaded.error().message;
  const Image& image = *loaded;
  ASSERT_EQ(image.width(), 3);
  ASSERT_EQ(image.height(), 2);
  EXPECT_EQ(image.pixel(0, 1), (Rgb{255, 0, 0}));
  EXPECT_EQ(image.pixel(1, 1), (Rgb{153, 102, 51}));
  EXPECT_EQ(image.pixel(2, 1), (Rgb{255, 255, 255}));
}

TEST_F(PlanToolTest, UncreatablePreviewPrintsTheWriterMessage) {
  const fs::path preview = dir_ / "no_such_dir" / "preview.bmp";
  const RunResult run = Run(WriteSample().string() + " --preview " + preview.string());
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err,
            "Cannot create file \"" + preview.string() + "\". No such file or directory\n");
}

TEST_F(PlanToolTest, EmptyPictureWritesAnEmptyGrid) {
  const fs::path empty = dir_.Write("empty.bmp", {});
  const fs::path grid = dir_ / "grid.txt";
  const RunResult run = Run(empty.string() + " --grid " + grid.string());
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out,
            "size: 0 x 0\npixels: 0\npalette indices (0): \npalette selections: 0\nclicks: 0\n"
            "drags: 0\nestimated time: 0.00 s\n");
  EXPECT_TRUE(fs::exists(grid));
  EXPECT_EQ(ReadFile(grid), "");
}

TEST_F(PlanToolTest, FailedLoadPrintsTheLoaderMessageWithTheFullPath) {
  const fs::path missing = dir_ / "missing.bmp";
  const RunResult run = Run(missing.string());
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "Cannot open file \"" + missing.string() + "\". No such file or directory\n");
}

TEST_F(PlanToolTest, UsageErrorsExitTwo) {
  for (const char* args : {"",
                           "--json",
                           "a.bmp b.bmp",
                           "a.bmp --preview",
                           "a.bmp --bogus",
                           "a.bmp --actions",
                           "a.bmp --actions --origin 1,2",
                           "a.bmp --origin 1,2 --anchor 3,4",
                           "a.bmp --actions --origin 1 --anchor 3,4",
                           "a.bmp --actions --origin 1,2 --anchor 3,x",
                           "a.bmp --actions --origin 1,2 --anchor 3,4 --json",
                           "a.bmp --pace",
                           "a.bmp --pace -1",
                           "a.bmp --pace 5ms",
                           "a.bmp --pace fast",
                           "--fit",
                           "--dither --json",
                           "a.bmp --fits",
                           "a.bmp -h",
                           "a.bmp --scale",
                           "a.bmp --scale 0",
                           "a.bmp --scale 4.5",
                           "a.bmp --scale 1,5",
                           "a.bmp --scale 125%"}) {
    const RunResult run = Run(args);
    EXPECT_EQ(run.exit_code, 2) << args;
    EXPECT_EQ(run.err.rfind("usage: dotweaver-plan", 0), 0u) << args;
  }
}

TEST_F(PlanToolTest, HelpAndVersionGoToStandardOutput) {
  const RunResult help = Run("--help");
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_EQ(help.out.rfind("usage: dotweaver-plan PICTURE", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("--fit"), std::string::npos);
  EXPECT_NE(help.out.find("--dither"), std::string::npos);
  EXPECT_EQ(help.err, "");
  const RunResult version = Run("--version");
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out, "dotweaver-plan " DOTWEAVER_VERSION "\n");
  EXPECT_EQ(version.err, "");
}

}  // namespace
}  // namespace dotweaver
