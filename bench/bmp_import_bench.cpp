// ImportPicture end to end (file read, crop, reduction) for a picture that
// fits the grid and for a large photo of which only the crop is decoded.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "core/model/picture_model.h"
#include "core/picture/bmp/bmp_writer.h"

namespace {

namespace fs = std::filesystem;

// A colourful gradient, written with the program's own BMP writer.
void WriteGradient(const fs::path& path, int32_t width, int32_t height) {
  dotweaver::Image image(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      image.set_pixel(x, y,
                      {static_cast<uint8_t>(x ^ y), static_cast<uint8_t>(y * 3),
                       static_cast<uint8_t>(x * 7 + y)});
    }
  }
  const dotweaver::Result<> written = dotweaver::WriteBmp24File(image, path);
  if (!written) throw std::runtime_error(written.error().message);
}

struct BenchFiles {
  fs::path dir =
      fs::temp_directory_path() / ("dotweaver_bmp_bench_" + std::to_string(std::random_device()()));
  fs::path grid_sized = dir / "580x290.bmp";
  fs::path photo = dir / "4000x3000.bmp";

  BenchFiles() {
    fs::create_directories(dir);
    WriteGradient(grid_sized, 580, 290);
    WriteGradient(photo, 4000, 3000);
  }
  ~BenchFiles() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
};

const BenchFiles& Files() {
  static const BenchFiles files;
  return files;
}

void Import(benchmark::State& state, const fs::path& path) {
  auto model = std::make_unique<dotweaver::PictureModel>();
  for (auto _ : state) {
    const dotweaver::Result<> loaded = dotweaver::ImportPicture(*model, path);
    if (!loaded) {
      state.SkipWithError(loaded.error().message.c_str());
      break;
    }
    benchmark::DoNotOptimize(model->pixel_total);
  }
}

void BM_ImportPicture_580x290(benchmark::State& state) { Import(state, Files().grid_sized); }
void BM_ImportPicture_4000x3000(benchmark::State& state) { Import(state, Files().photo); }

BENCHMARK(BM_ImportPicture_580x290)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportPicture_4000x3000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
