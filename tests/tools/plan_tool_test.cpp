// Runs the real dotweaver-plan executable and checks what it prints and writes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>

#include "core/bmp_decoder.h"
#include "core/image.h"
#include "plan/bmp_write.h"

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
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           ("plan_tool_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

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
  fs::path WriteSample() {
    Image image(3, 2);
    image.set_pixel(0, 0, {255, 0, 0});
    image.set_pixel(1, 0, {0, 0, 0});
    image.set_pixel(2, 0, {255, 255, 255});
    image.set_pixel(0, 1, {250, 10, 3});
    image.set_pixel(1, 1, {128, 127, 26});
    image.set_pixel(2, 1, {240, 240, 240});
    const fs::path path = dir_ / "sample.bmp";
    EXPECT_EQ(plan::WriteBmp24(image, path.string()), "");
    return path;
  }

  fs::path dir_;
};

TEST_F(PlanToolTest, PrintsSizePixelsAndPresentIndices) {
  const RunResult run = Run(WriteSample().string());
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "size: 3 x 2\npixels: 6\npalette indices (4): 1 122 181 216\n");
}

TEST_F(PlanToolTest, JsonCarriesTheSameFacts) {
  const RunResult run = Run(WriteSample().string() + " --json");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out,
            "{\"width\": 3, \"height\": 2, \"pixel_total\": 6, \"palette_indices\": [1, 122, 181, "
            "216]}\n");
}

TEST_F(PlanToolTest, GridListsRowsTopFirst) {
  const fs::path grid = dir_ / "grid.txt";
  ASSERT_EQ(Run(WriteSample().string() + " --grid " + grid.string()).exit_code, 0);
  EXPECT_EQ(ReadFile(grid), "181 1 216\n181 122 216\n");
}

TEST_F(PlanToolTest, PreviewReadsBackAsTheReducedPicture) {
  const fs::path preview = dir_ / "preview.bmp";
  ASSERT_EQ(Run(WriteSample().string() + " --preview " + preview.string()).exit_code, 0);
  const BmpLoadResult loaded = LoadBmpFile(preview.string());
  ASSERT_TRUE(std::holds_alternative<Image>(loaded));
  const Image& image = std::get<Image>(loaded);
  ASSERT_EQ(image.width(), 3);
  ASSERT_EQ(image.height(), 2);
  EXPECT_EQ(image.pixel(0, 1), (Rgb{255, 0, 0}));
  EXPECT_EQ(image.pixel(1, 1), (Rgb{153, 102, 51}));
  EXPECT_EQ(image.pixel(2, 1), (Rgb{255, 255, 255}));
}

TEST_F(PlanToolTest, EmptyPictureWritesAnEmptyGrid) {
  const fs::path empty = dir_ / "empty.bmp";
  std::ofstream(empty).close();
  const fs::path grid = dir_ / "grid.txt";
  const RunResult run = Run(empty.string() + " --grid " + grid.string());
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "size: 0 x 0\npixels: 0\npalette indices (0): \n");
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
  for (const char* args : {"", "--json", "a.bmp b.bmp", "a.bmp --preview", "a.bmp --bogus"}) {
    const RunResult run = Run(args);
    EXPECT_EQ(run.exit_code, 2) << args;
    EXPECT_EQ(run.err.rfind("usage: dotweaver-plan", 0), 0u) << args;
  }
}

}  // namespace
}  // namespace dotweaver
