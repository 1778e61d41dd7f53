#pragma once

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
  // full path chosen last, empty before the first choice). Returns the chosen
  // full path, or nothing when the user cancels.
  virtual std::optional<std::string> AskPictureFile(const std::string& last_file) = 0;
  // Label3's text; the label sizes itself to it.
  virtual void SetFileLabel(const std::string& text) = 0;
  // Enables Button1; nothing disables it again.
  virtual void EnableStart() = 0;
  // Gives the window its loaded outer height, 150, showing every control.
  virtual void SetLoadedHeight() = 0;
  // Form2.Show, Form3.Show, then Form3.Repaint: both overlays visible and in
  // front, the picture window sized to the preview at once.
  virtual void ShowOverlays() = 0;
  // The application's default error report: a message box with the message,
  // the application's title and an error icon. Returns once it is closed.
  virtual void ReportError(const std::string& message) = 0;
};

inline constexpr const char* kFileLabelPrefix = "Файл: ";

// The handler sequences of the main window. Owns the picture model and the
// run state; references the view, the windows a pass needs and the input
// backend, all of which must outlive it. Destroying it frees the pictures.
class MainController {
 public:
  MainController(MainWindowView& view, PassWindows& pass_windows, platform::InputBackend& input);

  // Button2Click: the file dialog, then the import; on success the window
  // goes to its loaded state and shows the overlays.
  void LoadPicture();
  // Button1Click: a pass over the whole picture (ResumeAt := 0 first).
  void StartDrawing();
  // Button3Click: shows the overlays and nothing else.
  void ShowOverlays();
  // Timer1Timer: a pass with the current ResumeAt while F2 and Ctrl are both
  // held. Does nothing while a pass runs.
  void ResumeGesture();

  bool pass_running() const { return pass_running_; }
  const PictureModel& model() const { return *model_; }
  const RunControl& run() const { return run_; }
  const PassPoints& points() const { return points_; }
  const std::string& last_file() const { return last_file_; }

 private:
  // MainPaint: one drawing pass; never nested.
  void MainPaint();

  MainWindowView& view_;
  PassWindows& pass_windows_;
  platform::InputBackend& input_;
  std::unique_ptr<PictureModel> model_;
  RunControl run_;
  PassPoints points_;
  std::string last_file_;
  bool pass_running_ = false;
};

}  // namespace dotweaver
