// The plan tool on the formats read through the picture libraries.
#include <sys/resource.h>

#include <tuple>
#include <utility>

#include "plan_tool_fixture.h"
#include "support/picture_encoders.h"

namespace dotweaver {
namespace {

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
