// Runs the real dotweaver-plan executable and checks what it prints and writes.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>

#include "core/bmp_decoder.h"
#include "core/image.h"
#include "support/picture_encoders.h"
#include "support/pictures.h"
#include "support/printers.h"
#include "support/temp_files.h"

namespace dotweaver {
namespace {

namespace fs = std::filesystem;

struct RunResult {
  int exit_code = -1;
  std::string out;
  std::string err;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class PlanToolTest : public ::testing::Test {
 protected:
  RunResult Run(const std::string& args) {
    const fs::path err_path = dir_ / "stderr.txt";
    const std::string command =
        std::string(DOTWEAVER_PLAN_EXE) + " " + args + " 2>'" + err_path.string() + "'";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
      result.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.err = ReadFile(err_path);
    return result;
  }

  // A 3 by 2 picture: top row red, black, white; bottom row red, (128,127,26), white.
  static Image Sample() {
    Image image(3, 2);
    image.set_pixel(0, 0, {255, 0, 0});
    image.set_pixel(1, 0, {0, 0, 0});
    image.set_pixel(2, 0, {255, 255, 255});
    image.set_pixel(0, 1, {250, 10, 3});
    image.set_pixel(1, 1, {128, 127, 26});
    image.set_pixel(2, 1, {240, 240, 240});
    return image;
  }
  fs::path WriteSample() { return testing::WriteBmp(dir_, "sample.bmp", Sample()); }

  testing::TempDir dir_{"plan_tool_test"};
};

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
  for (const char* args :
       {"", "--json", "a.bmp b.bmp", "a.bmp --preview", "a.bmp --bogus", "a.bmp --actions",
        "a.bmp --actions --origin 1,2", "a.bmp --origin 1,2 --anchor 3,4",
        "a.bmp --actions --origin 1 --anchor 3,4", "a.bmp --actions --origin 1,2 --anchor 3,x",
        "a.bmp --actions --origin 1,2 --anchor 3,4 --json", "a.bmp --pace", "a.bmp --pace -1",
        "a.bmp --pace 5ms", "a.bmp --pace fast", "--fit", "--dither --json", "a.bmp --fits",
        "a.bmp -h"}) {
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

TEST_F(PlanToolTest, ReadsTheSamePictureInEveryLosslessFormat) {
  const std::string bitmap = Run(WriteSample().string() + " --json").out;
  testing::GifPicture gif;
  gif.screen_width = gif.width = 3;
  gif.screen_height = gif.height = 2;
  gif.palette = {{255, 0, 0},    {0, 0, 0},       {255, 255, 255}, {250, 10, 3},
                 {128, 127, 26}, {240, 240, 240}, {0, 0, 0},       {0, 0, 0}};
  gif.indices = {0, 1, 2, 3, 4, 5};
  for (const auto& [name, bytes] :
       {std::pair{"sample.png", testing::EncodePngRgb(Sample())},
        std::pair{"sample.gif", testing::EncodeGif(gif)},
        std::pair{"sample.webp", testing::EncodeWebp(Sample(), true)}}) {
    const RunResult run = Run(dir_.Write(name, bytes).string() + " --json");
    EXPECT_EQ(run.exit_code, 0) << name << ": " << run.err;
    EXPECT_EQ(run.out, bitmap) << name;
  }
}

TEST_F(PlanToolTest, FitShrinksAndDitherBreaksRunsUp) {
  // 1200 by 300 of flat mid-grey: cropped to 580 by 290, or fitted to 580
  // by 145; one colour drawn in full-height runs, or a dithered
  // checkerboard of two colours where every pixel is its own click.
  const fs::path grey = dir_.Write(
      "grey.png", testing::EncodePngRgb(testing::SolidImage(1200, 300, Rgb{128, 128, 128})));
  const RunResult cropped = Run(grey.string());
  EXPECT_EQ(cropped.out.substr(0, cropped.out.find("palette selections")),
            "size: 580 x 290\npixels: 168200\npalette indices (1): 130\n");
  const RunResult fitted = Run(grey.string() + " --fit");
  EXPECT_EQ(fitted.out.substr(0, fitted.out.find("palette selections")),
            "size: 580 x 145\npixels: 84100\npalette indices (1): 130\n");
  const fs::path small = dir_.Write(
      "small.png", testing::EncodePngRgb(testing::SolidImage(32, 8, Rgb{128, 128, 128})));
  const RunResult plain = Run(small.string() + " --json");
  const RunResult dithered = Run(small.string() + " --json --dither");
  EXPECT_NE(plain.out.find("\"palette_indices\": [130], \"palette_selections\": 1, "
                           "\"clicks\": 32, \"drags\": 32"),
            std::string::npos)
      << plain.out;
  EXPECT_NE(dithered.out.find("\"palette_indices\": [87, 130], \"palette_selections\": 2, "
                              "\"clicks\": 256, \"drags\": 0"),
            std::string::npos)
      << dithered.out;
}

TEST_F(PlanToolTest, HugeClaimsAreRefusedInLittleMemory) {
  for (const auto& [name, bytes, size] :
       {std::tuple{"huge.png", testing::PngClaiming(100000, 100000), "100000 x 100000"},
        std::tuple{"huge.jpg", testing::JpegClaiming(65500, 65500), "65500 x 65500"},
        std::tuple{"huge.gif", testing::GifClaiming(65535, 65535), "65535 x 65535"},
        std::tuple{"huge.webp", testing::WebpClaiming(16384, 16384), "16384 x 16384"}}) {
    for (const char* fit : {"", " --fit"}) {
      const RunResult run = Run(dir_.Write(name, bytes).string() + fit);
      EXPECT_EQ(run.exit_code, 1) << name;
      EXPECT_EQ(run.err,
                std::string("picture too large: ") + size + " pixels (at most 100000000 pixels)\n")
          << name;
    }
  }
  // The largest resident size of any child this test has waited for.
  rusage usage{};
  ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &usage), 0);
  EXPECT_LT(usage.ru_maxrss, 64 * 1024) << "KiB";
}

}  // namespace
}  // namespace dotweaver
