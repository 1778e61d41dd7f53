// What a drawing pass costs beyond its mandated pauses: a 580 by 290 picture
// that uses all 216 colours, so every one of the 216 presence tests and
// column scans runs, with the real X11 key polling and every pointer call
// and pause stubbed out. Needs a display:
//   tests/with_xvfb -- build/release/bench/x11/x11_key_polling_bench
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

#include "core/model/palette.h"
#include "core/model/picture_model.h"
#include "core/pass/drawing_run.h"
#include "core/pass/fixed_pass_windows.h"
#include "core/pass/run_control.h"
#include "platform/x11/x11_input.h"

namespace dotweaver {
namespace {

using platform::InputBackend;
using platform::Key;
using platform::ScreenPoint;
using platform::ScreenRect;
using platform::ScreenSize;
using platform::X11Input;

constexpr double kPollsPerPass = 216.0 * kPictureBoxWidth * kPictureBoxHeight;

// Asks `keys` about the keyboard (null: nothing is ever held) and does
// nothing with the pointer. X11Input is final, so the forwarding call is
// direct: the pass pays one virtual call per poll, as with the real backend.
class KeysOnlyInput final : public InputBackend {
 public:
  explicit KeysOnlyInput(X11Input* keys) : keys_(keys) {}
  Result<> ConfinePointer(const ScreenRect&) override { return Ok(); }
  Result<> LeftButtonDown() override { return Ok(); }
  Result<> LeftButtonUp() override { return Ok(); }
  ScreenSize PrimaryScreenSize() override { return {1280, 1024}; }
  ScreenPoint PrimaryScreenOrigin() override { return {0, 0}; }
  void Pause(int32_t) override {}
  bool IsKeyHeld(Key key) override { return keys_ != nullptr && keys_->IsKeyHeld(key); }

 private:
  X11Input* keys_;
};

std::unique_ptr<PictureModel> AllColoursPicture() {
  auto model = std::make_unique<PictureModel>();
  BuildPalette(model->palette);
  model->source = Image(kPictureBoxWidth, kPictureBoxHeight);
  model->preview = Image(kPictureBoxWidth, kPictureBoxHeight);
  model->pixel_total = kPictureBoxWidth * kPictureBoxHeight;
  for (int32_t x = 0; x < kPictureBoxWidth; ++x) {
    for (int32_t y = 0; y < kPictureBoxHeight; ++y) {
      model->grid.set(x, y, (x * kPictureBoxHeight + y) % kPaletteSize + 1);
    }
  }
  return model;
}

std::unique_ptr<X11Input> OpenOrSkip(benchmark::State& state, bool cache_keys) {
  auto opened = X11Input::Open({.cache_keys = cache_keys});
  if (!opened) {
    state.SkipWithError(opened.error().message.c_str());
    return nullptr;
  }
  return std::move(opened).value();
}

void RunPasses(benchmark::State& state, X11Input* keys) {
  const auto model = AllColoursPicture();
  KeysOnlyInput input(keys);
  FixedPassWindows windows({300, 400}, {100, 600});
  for (auto _ : state) {
    RunControl run;
    PassPoints points;
    (void)RunDrawingPass(*model, run, points, windows, input);
    benchmark::DoNotOptimize(run.pixels_done);
  }
}

// The pass's own loops, with no keyboard at all: the floor under the others.
void BM_PassWithoutKeyboard(benchmark::State& state) { RunPasses(state, nullptr); }
BENCHMARK(BM_PassWithoutKeyboard)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PassCachedKeys(benchmark::State& state) {
  const auto keys = OpenOrSkip(state, true);
  if (keys == nullptr) return;
  RunPasses(state, keys.get());
}
BENCHMARK(BM_PassCachedKeys)->Unit(benchmark::kMillisecond)->Iterations(3);

// One PollHotKeys per iteration, measured in wall time since an uncached poll
// mostly waits for the server; "pass_s" extrapolates the polling of a whole
// pass (216 * 580 * 290 polls). A full uncached pass would take many minutes.
void PollLoop(benchmark::State& state, bool cache_keys) {
  const auto keys = OpenOrSkip(state, cache_keys);
  if (keys == nullptr) return;
  RunControl run;
  for (auto _ : state) {
    PollHotKeys(run, *keys);
    benchmark::DoNotOptimize(run.state);
  }
  state.counters["pass_s"] =
      benchmark::Counter(1.0 / kPollsPerPass, benchmark::Counter::kIsIterationInvariantRate |
                                                  benchmark::Counter::kInvert);
}

void BM_PollHotKeysCached(benchmark::State& state) { PollLoop(state, true); }
BENCHMARK(BM_PollHotKeysCached)->UseRealTime();

void BM_PollHotKeysUncached(benchmark::State& state) { PollLoop(state, false); }
BENCHMARK(BM_PollHotKeysUncached)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace dotweaver

BENCHMARK_MAIN();
