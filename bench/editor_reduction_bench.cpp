// Importing a full 580 x 290 picture into an editor of 1,024 colours (nearest
// by CIEDE2000, plain and dithered), beside the 216-colour rule: a photo-like
// picture (smooth shading with sensor noise) and one whose pixels are all
// different colours, the most a picture of this size can ask.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "core/model/editor.h"
#include "core/model/picture_model.h"
#include "core/picture/bmp/bmp_writer.h"

namespace {

using dotweaver::Image;
using dotweaver::Rgb;

uint8_t Channel(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

Image PhotoLike() {
  std::mt19937 random(7);
  std::normal_distribution<double> noise(0, 2.5);
  Image image(580, 290);
  for (int32_t y = 0; y < 290; ++y) {
    for (int32_t x = 0; x < 580; ++x) {
      const double u = x / 580.0, v = y / 290.0;
      image.set_pixel(x, y,
                      {Channel(128 + 110 * std::sin(5 * u + 2 * v) + noise(random)),
                       Channel(120 + 100 * std::sin(3 * v - 4 * u * v + 1) + noise(random)),
                       Channel(110 + 90 * std::cos(7 * u * u + 3 * v) + noise(random))});
    }
  }
  return image;
}

// 168,200 pixels, no two of one colour.
Image AllDifferent() {
  Image image(580, 290);
  for (int32_t y = 0; y < 290; ++y) {
    for (int32_t x = 0; x < 580; ++x) {
      const uint32_t n = (static_cast<uint32_t>(y * 580 + x) * 2654435761u) >> 8;
      image.set_pixel(
          x, y,
          {static_cast<uint8_t>(n >> 16), static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)});
    }
  }
  return image;
}

// 1,024 distinct colours spread over the cube at random, as a learned palette
// of a drawing game might be.
std::shared_ptr<const dotweaver::Editor> LargeEditor() {
  auto editor = std::make_shared<dotweaver::Editor>();
  editor->name = "1024";
  std::mt19937 random(11);
  std::set<uint32_t> seen;
  while (editor->colours.size() < 1024) {
    const uint32_t c = random() & 0xFFFFFF;
    if (!seen.insert(c).second) continue;
    const int32_t i = static_cast<int32_t>(editor->colours.size());
    editor->colours.push_back(
        {Rgb{static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)},
         {14'000 * (i % 32), 14'000 * (i / 32)}});
  }
  return editor;
}

void Import(benchmark::State& state, const Image& picture,
            std::shared_ptr<const dotweaver::Editor> editor, bool dither) {
  const std::vector<uint8_t> bytes = dotweaver::EncodeBmp24(picture);
  auto model = std::make_unique<dotweaver::PictureModel>();
  model->editor = std::move(editor);
  // The model keeps what it found out about the editor's colours from one
  // import to the next; what the first import costs, FirstImport measures.
  if (!dotweaver::ImportPictureBytes(*model, bytes, dotweaver::ImportOptions{.dither = dither})) {
    state.SkipWithError("the picture did not load");
    return;
  }
  for (auto _ : state) {
    const dotweaver::Result<> loaded =
        dotweaver::ImportPictureBytes(*model, bytes, dotweaver::ImportOptions{.dither = dither});
    if (!loaded) {
      state.SkipWithError(loaded.error().message.c_str());
      break;
    }
    benchmark::DoNotOptimize(model->grid.at(0, 0));
  }
}

// The first picture imported with an editor: nothing found out about its
// colours yet.
void FirstImport(benchmark::State& state, const Image& picture,
                 std::shared_ptr<const dotweaver::Editor> editor, bool dither) {
  const std::vector<uint8_t> bytes = dotweaver::EncodeBmp24(picture);
  for (auto _ : state) {
    auto model = std::make_unique<dotweaver::PictureModel>();
    model->editor = editor;
    const dotweaver::Result<> loaded =
        dotweaver::ImportPictureBytes(*model, bytes, dotweaver::ImportOptions{.dither = dither});
    if (!loaded) {
      state.SkipWithError(loaded.error().message.c_str());
      break;
    }
    benchmark::DoNotOptimize(model->grid.at(0, 0));
  }
}

void BM_Import1024Colours_Photo(benchmark::State& state) {
  Import(state, PhotoLike(), LargeEditor(), false);
}
void BM_Import1024Colours_PhotoDithered(benchmark::State& state) {
  Import(state, PhotoLike(), LargeEditor(), true);
}
void BM_Import1024Colours_AllDifferent(benchmark::State& state) {
  Import(state, AllDifferent(), LargeEditor(), false);
}
void BM_Import1024Colours_AllDifferentDithered(benchmark::State& state) {
  Import(state, AllDifferent(), LargeEditor(), true);
}
void BM_FirstImport1024Colours_Photo(benchmark::State& state) {
  FirstImport(state, PhotoLike(), LargeEditor(), false);
}
void BM_FirstImport1024Colours_PhotoDithered(benchmark::State& state) {
  FirstImport(state, PhotoLike(), LargeEditor(), true);
}
void BM_FirstImport1024Colours_AllDifferent(benchmark::State& state) {
  FirstImport(state, AllDifferent(), LargeEditor(), false);
}
void BM_FirstImport1024Colours_AllDifferentDithered(benchmark::State& state) {
  FirstImport(state, AllDifferent(), LargeEditor(), true);
}
void BM_ImportDefaultEditor_Photo(benchmark::State& state) {
  Import(state, PhotoLike(), nullptr, false);
}

BENCHMARK(BM_Import1024Colours_Photo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import1024Colours_PhotoDithered)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import1024Colours_AllDifferent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import1024Colours_AllDifferentDithered)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstImport1024Colours_Photo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstImport1024Colours_PhotoDithered)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstImport1024Colours_AllDifferent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstImport1024Colours_AllDifferentDithered)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportDefaultEditor_Photo)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
