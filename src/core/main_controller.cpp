#include "core/main_controller.h"

#include "core/path_text.h"

namespace dotweaver {

using platform::Key;

namespace {

// Sets a flag for its lifetime.
class Raised {
 public:
  explicit Raised(bool& flag) : flag_(flag) { flag_ = true; }
  ~Raised() { flag_ = false; }
  Raised(const Raised&) = delete;
  Raised& operator=(const Raised&) = delete;

 private:
  bool& flag_;
};

}  // namespace

MainController::MainController(MainWindowView& view, PassWindows& pass_windows,
                               platform::InputBackend& input)
    : view_(view),
      pass_windows_(pass_windows),
      input_(input),
      model_(std::make_unique<PictureModel>()) {}

void MainController::LoadPicture() {
  if (handler_running_) return;
  Raised handling(handler_running_);
  std::optional<std::filesystem::path> chosen = view_.AskPictureFile(last_file_);
  if (!chosen) return;
  // The dialog keeps the chosen name even when the load then fails.
  last_file_ = *chosen;

  Result<> loaded = ImportPicture(*model_, last_file_, [this] {
    view_.SetFileLabel(kFileLabelPrefix + PathForDisplay(last_file_));
  });
  if (!loaded) {
    // A failed load ends the handler here: the window keeps its state.
    view_.ReportError(loaded.error().message);
    return;
  }
  view_.EnableStart();
  run_.resume_at = 0;
  view_.SetLoadedHeight();
  view_.ShowOverlays();
}

void MainController::StartDrawing() {
  if (handler_running_) return;
  run_.resume_at = 0;
  MainPaint();
}

void MainController::ShowOverlays() { view_.ShowOverlays(); }

void MainController::Tick() {
  if (handler_running_) return;
  ResumeGesture();
  view_.KeepOverlaysOnTop();
}

void MainController::ResumeGesture() {
  if (handler_running_) return;
  if (!input_.IsKeyHeld(Key::F2)) return;
  if (!input_.IsKeyHeld(Key::Control)) return;
  MainPaint();
}

void MainController::MainPaint() {
  if (handler_running_) return;
  Raised handling(handler_running_);
  Result<PassReport> pass = PassReport{};
  {
    Raised running(pass_running_);
    pass = RunDrawingPass(*model_, run_, points_, pass_windows_, input_, pass_options_, screen_);
  }
  last_pass_report_ = pass ? *pass : PassReport{};
  if (!pass) {
    view_.ReportError(pass.error().message);
  } else if (pass->verified) {
    view_.ShowPassOutcome(PassReportText(*pass));
  }
}

}  // namespace dotweaver
