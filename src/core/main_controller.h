#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/drawing_run.h"
#include "core/picture_model.h"
#include "core/run_control.h"
#include "platform/input_backend.h"

namespace dotweaver {

// What the main window's handlers need from the window itself, free of any
// toolkit. Texts are UTF-8.
class MainWindowView {
 public:
  virtual ~MainWindowView() = default;
  // Runs the file-open dialog for BMP files, opening with `last_file` (the
  // path chosen last, empty before the first choice). Returns the chosen path
  // exactly as the file system names it, or nothing when the user cancels.
  virtual std::optional<std::filesystem::path> AskPictureFile(
      const std::filesystem::path& last_file) = 0;
  // The file label's text; the label sizes itself to it.
  virtual void SetFileLabel(const std::string& text) = 0;
  // Enables the start button; nothing disables it again.
  virtual void EnableStart() = 0;
  // Gives the window its loaded outer height, showing every control.
  virtual void SetLoadedHeight() = 0;
  // Shows the crosshair window, then the picture window, both in front, the
  // picture window sized to the preview at once.
  virtual void ShowOverlays() = 0;
  // Raises the overlays that are shown above other programs' windows, but
  // never above this program's own dialogs: does nothing while one is open.
  virtual void KeepOverlaysOnTop() = 0;
  // The application's default error report: a message box with the message,
  // the application's title and an error icon. Returns once it is closed.
  virtual void ReportError(const std::string& message) = 0;
  // Tells the user what the check of a verified pass found (PassReportText);
  // returns once the user can go on.
  virtual void ShowPassOutcome(const std::string& text) = 0;
};

inline constexpr const char* kFileLabelPrefix = "Файл: ";

// The handler sequences of the main window. Owns the picture model and the
// run state; references the view, the windows a pass needs and the input
// backend, all of which must outlive it. Destroying it frees the pictures.
//
// A front end calls each handler from its message loop, one at a time; the
// load and the pass run to their end inside the call, processing no window
// messages but those of the dialogs they open. It must call Tick every
// kTickIntervalMs from its message loop whatever window has the focus: that
// watches the resume gesture and keeps the overlays on top. A Tick that
// arrives while a handler runs (a timer served by the loop of one of the
// handler's dialogs) does nothing, so no pass starts from inside a dialog or
// another pass, and no overlay is raised above the dialog.
class MainController {
 public:
  static constexpr int kTickIntervalMs = 100;

  MainController(MainWindowView& view, PassWindows& pass_windows, platform::InputBackend& input);

  // The load button: the file dialog, then the import; on success the window
  // goes to its loaded state and shows the overlays.
  void LoadPicture();
  // The start button: a pass over the whole picture (resume point cleared).
  void StartDrawing();
  // The show button: shows the overlays and nothing else.
  void ShowOverlays();
  // The timer: the resume gesture, then the overlays' on-top upkeep.
  void Tick();
  // A pass with the current resume point while F2 and Ctrl are both held.
  // Does nothing while a handler runs.
  void ResumeGesture();

  // How the passes from now on run, and the screen they read when the
  // options need it (see RunDrawingPass); `screen` must outlive the
  // controller or be replaced. Until called, passes run with the defaults.
  void set_pass_options(const PassOptions& options, platform::ScreenReader* screen) {
    pass_options_ = options;
    screen_ = screen;
  }
  const PassOptions& pass_options() const { return pass_options_; }
  platform::ScreenReader* screen() const { return screen_; }
  // What the check of the last pass found; not verified when it made none.
  const PassReport& last_pass_report() const { return last_pass_report_; }

  bool pass_running() const { return pass_running_; }
  // True from the start of a load or a pass until its last dialog is closed.
  bool handler_running() const { return handler_running_; }
  const PictureModel& model() const { return *model_; }
  const RunControl& run() const { return run_; }
  const PassPoints& points() const { return points_; }
  const std::filesystem::path& last_file() const { return last_file_; }

 private:
  // One drawing pass; never nested. A pass that could not begin, or that an
  // unconfirmed action ended, is reported in the error box; what the check of
  // a verified pass found is shown as its outcome.
  void MainPaint();

  MainWindowView& view_;
  PassWindows& pass_windows_;
  platform::InputBackend& input_;
  std::unique_ptr<PictureModel> model_;
  RunControl run_;
  PassPoints points_;
  std::filesystem::path last_file_;
  bool pass_running_ = false;
  bool handler_running_ = false;
  PassOptions pass_options_;
  platform::ScreenReader* screen_ = nullptr;
  PassReport last_pass_report_;
};

}  // namespace dotweaver
