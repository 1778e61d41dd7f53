#include "core/pass/fixed_pass_windows.h"

namespace dotweaver {

ScreenPoint FixedPassWindows::PictureWindowPosition() {
  log_.push_back("picture");
  return picture_;
}

ScreenPoint FixedPassWindows::CrosshairWindowPosition() {
  log_.push_back("crosshair");
  return crosshair_;
}

Result<> FixedPassWindows::HideOverlays() {
  log_.push_back("hide");
  if (on_hide) on_hide();
  return hide_result_;
}

void FixedPassWindows::ShowProgress(const std::string& text) {
  if (keep_progress_) progress_.push_back(text);
}

}  // namespace dotweaver
