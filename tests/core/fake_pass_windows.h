#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/drawing_run.h"
#include "platform/fake/recording_input.h"

namespace dotweaver {

// Overlay windows standing at fixed positions. Logs what the pass asks of
// them, and how many input calls had been made when it hid them.
class FakePassWindows : public PassWindows {
 public:
  FakePassWindows(ScreenPoint picture, ScreenPoint crosshair, const platform::RecordingInput& input)
      : picture_(picture), crosshair_(crosshair), input_(input) {}

  ScreenPoint PictureWindowPosition() override {
    log.push_back("picture");
    return picture_;
  }
  ScreenPoint CrosshairWindowPosition() override {
    log.push_back("crosshair");
    return crosshair_;
  }
  void HideOverlays() override {
    log.push_back("hide");
    input_calls_at_hide = input_.calls().size();
  }
  void ShowProgress(const std::string& text) override { progress.push_back(text); }

  std::vector<std::string> log;  // "picture", "crosshair", "hide"
  std::vector<std::string> progress;
  size_t input_calls_at_hide = 0;

 private:
  ScreenPoint picture_;
  ScreenPoint crosshair_;
  const platform::RecordingInput& input_;
};

}  // namespace dotweaver
