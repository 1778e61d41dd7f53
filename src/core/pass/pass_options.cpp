#include "core/pass/pass_options.h"

namespace dotweaver {

int32_t PauseOf(Pace pace) {
  switch (pace) {
    case Pace::kOriginal:
      return kActionPauseMs;
    case Pace::kFast:
      return kFastPauseMs;
    case Pace::kFastest:
      return 0;
  }
  return kActionPauseMs;
}

const char* PaceName(Pace pace) {
  switch (pace) {
    case Pace::kOriginal:
      return "original";
    case Pace::kFast:
      return "fast";
    case Pace::kFastest:
      return "fastest";
  }
  return "original";
}

std::optional<Pace> PaceNamed(std::string_view name) {
  for (Pace pace : {Pace::kOriginal, Pace::kFast, Pace::kFastest}) {
    if (name == PaceName(pace)) return pace;
  }
  return std::nullopt;
}

bool ChecksPaletteSelection(const PassOptions& options) {
  return options.pause_ms != kActionPauseMs || options.verify;
}

}  // namespace dotweaver
