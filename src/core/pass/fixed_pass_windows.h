#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/pass/pass_windows.h"

namespace dotweaver {

// Overlay windows standing at fixed positions, for passes without a screen:
// the plan tool, benchmarks and tests. Logs what the pass asks of them.
class FixedPassWindows final : public PassWindows {
 public:
  FixedPassWindows(ScreenPoint picture, ScreenPoint crosshair)
      : picture_(picture), crosshair_(crosshair) {}

  ScreenPoint PictureWindowPosition() override;
  ScreenPoint CrosshairWindowPosition() override;
  Result<> HideOverlays() override;
  void ShowProgress(const std::string& text) override;
  std::optional<ScreenRect> MainWindowRect() override { return main_window_; }

  // What HideOverlays answers; success unless a test says otherwise.
  void set_hide_result(Result<> result) { hide_result_ = std::move(result); }
  // Keep the progress texts (off by default: a full pass shows thousands).
  void set_keep_progress(bool keep) { keep_progress_ = keep; }
  // Where MainWindowRect says the main window stands; nowhere by default.
  void set_main_window_rect(std::optional<ScreenRect> rect) { main_window_ = rect; }
  // Runs inside every HideOverlays call.
  std::function<void()> on_hide;

  const std::vector<std::string>& log() const { return log_; }  // "picture", "crosshair", "hide"
  const std::vector<std::string>& progress() const { return progress_; }

 private:
  ScreenPoint picture_;
  ScreenPoint crosshair_;
  Result<> hide_result_;
  std::optional<ScreenRect> main_window_;
  bool keep_progress_ = false;
  std::vector<std::string> log_;
  std::vector<std::string> progress_;
};

}  // namespace dotweaver
