// ImportPicture end to end (file read, crop, reduction) for a picture that
// fits the grid and for a large photo of which only the crop is decoded.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/picture_model.h"

namespace {

namespace fs = std::filesystem;

void PutU32(std::vector<char>& out, size_t at, uint32_t v) {
  for (size_t i = 0; i < 4; ++i) out[at + i] = static_cast<char>(v >> (8 * i));
}

// A bottom-up 24-bit file with a colourful gradient, written a row at a time.
void WriteBmp24(const fs::path& path, int32_t width, int32_t height) {
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
  std::vector<char> header(54, 0);
  header[0] = 'B';
  header[1] = 'M';
  PutU32(header, 2, static_cast<uint32_t>(54 + stride * static_cast<size_t>(height)));
  PutU32(header, 10, 54);
  PutU32(header, 14, 40);
  PutU32(header, 18, static_cast<uint32_t>(width));
  PutU32(header, 22, static_cast<uint32_t>(height));
  header[26] = 1;
  header[28] = 24;
  std::ofstream out(path, std::ios::binary);
  out.write(header.data(), static_cast<std::streamsize>(header.size()));
  std::vector<char> row(stride, 0);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      row[3 * static_cast<size_t>(x)] = static_cast<char>(x * 7 + y);
      row[3 * static_cast<size_t>(x) + 1] = static_cast<char>(y * 3);
      row[3 * static_cast<size_t>(x) + 2] = static_cast<char>(x ^ y);
    }
    out.write(row.data(), static_cast<std::streamsize>(row.size()));
  }
}

struct BenchFiles {
  fs::path dir =
      fs::temp_directory_path() / ("dotweaver_bmp_bench_" + std::to_string(std::random_device()()));
  fs::path grid_sized = dir / "580x290.bmp";
  fs::path photo = dir / "4000x3000.bmp";

  BenchFiles() {
    fs::create_directories(dir);
    WriteBmp24(grid_sized, 580, 290);
    WriteBmp24(photo, 4000, 3000);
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
