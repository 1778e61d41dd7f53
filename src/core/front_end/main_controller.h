#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "core/model/picture_model.h"
#include "core/pass/drawing_run.h"
#include "core/pass/run_control.h"
#include "platform/input_backend.h"

namespace dotweaver {

// What the main window's handlers need from the window itself, free of any
// toolkit. Texts are UTF-8.
class MainWindowView {
 public:
  virtual ~MainWindowView() = default;
  // Runs the file-open dialog for picture files (BMP the default filter),
  // opening with `last_file` (the path chosen last, empty before the first
  // choice). Returns the chosen path exactly as the file system names it, or
  // nothing when the user cancels.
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
  // Tells the user what the check of a verified pass found, or that the
  // editor's pixel grid could not be learned (PassReportText); returns once
  // the user can go on.
  virtual void ShowPassOutcome(const std::string& text) = 0;
  // Runs the dialog for an editor file to read (kOpen) or to write (kSave,
  // which asks before replacing a file). Returns the chosen path, or nothing
  // when the user cancels.
  enum class EditorFileDialog { kOpen, kSave };
  virtual std::optional<std::filesystem::path> AskEditorFile(EditorFileDialog dialog) = 0;
  // A message box with an information icon; returns once it is closed.
  virtual void ShowInformation(const std::string& text) = 0;
  // A question with the answers yes and no; true for yes.
  virtual bool AskYesNo(const std::string& question) = 0;
  // The preview changed, or the size it is shown at: the picture window, when
  // shown, shows it anew.
  virtual void PreviewChanged() = 0;
};

// The scale `input`'s desktop shows a 96-dpi program at; 1 for a value no
// display scale can be.
DisplayScale DesktopScaleOf(platform::InputBackend& input);

inline constexpr const char* kFileLabelPrefix = "Файл: ";
// What the file label names in place of a path for a pasted picture.
inline constexpr const char* kPastedPictureName = "(из буфера обмена)";
// The error box's text for Ctrl+V with no picture on the clipboard.
inline constexpr const char* kNothingToPasteMessage =
    "В буфере обмена нет рисунка или файла с рисунком.";
// What learning a palette needs and the question after it.
inline constexpr const char* kLearningNeedsScreenMessage =
    "Экран не удаётся прочитать, поэтому палитру нельзя определить по экрану.";
inline constexpr const char* kSaveLearnedEditorQuestion = "Сохранить эту палитру в файл?";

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
  // A file given without the dialog (dropped on the window): loaded exactly
  // as one chosen in the dialog, whose name it becomes.
  void LoadPictureFrom(const std::filesystem::path& path);
  // A picture in memory, in any format DecodePicture reads, loaded as a file
  // of those bytes would be; the file label names `source_name` (UTF-8) in
  // place of a path, and the dialog keeps the name chosen last.
  void LoadPictureFromBytes(std::span<const uint8_t> bytes, const std::string& source_name);
  // Ctrl+V with the clipboard's picture as `encoded` bytes, named
  // kPastedPictureName; empty `encoded` (the clipboard holds no picture) is
  // reported in the error box as kNothingToPasteMessage and changes nothing.
  void PastePicture(std::span<const uint8_t> encoded);
  // The start button: a pass over the whole picture (resume point cleared).
  void StartDrawing();
  // A pass with the current resume point, as the resume gesture makes one,
  // when CanResume(); the run menu's continue.
  void ResumeDrawing();
  // A pass was paused or failed and can be continued.
  bool CanResume() const;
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
  // DesktopScaleOf the input, which the run choice "as the desktop" stands
  // for and the main window is drawn at.
  DisplayScale desktop_scale() const { return desktop_scale_; }
  // The editor the passes from now on draw into, and the pictures are
  // reduced to (EditorInUse; null: the default editor with a 1-pixel brush).
  // A loaded picture is reduced to its colours again at once, and the
  // picture window shows it.
  void set_editor(std::shared_ptr<const Editor> editor);
  const std::shared_ptr<const Editor>& editor() const { return editor_; }
  // Whether every pass begins by learning the editor's palette from the
  // screen (LearnEditor's learning, without its messages); a pass whose
  // learning fails reports why and draws nothing.
  void set_learn_editor_each_pass(bool learn) { learn_editor_each_pass_ = learn; }

  // The run menu's editor actions. Each returns the editor the user now has
  // for the passes, which the caller makes the chosen one; nothing when the
  // user cancelled or it failed (reported in the error box). A file that
  // cannot be read changes nothing.
  std::optional<Editor> OpenEditorFile();
  // Learns the palette around the crosshair's centre from the screen at the
  // passes' scale, tells the user what was found, and offers to save it;
  // shows the overlays again when a picture is loaded.
  std::optional<Editor> LearnEditor();
  // Writes `editor` to the file the user chooses.
  void SaveEditor(const Editor& editor);

  // How the pictures loaded from now on are fitted and reduced; the defaults
  // until called.
  void set_import_options(const ImportOptions& options) { import_options_ = options; }
  const ImportOptions& import_options() const { return import_options_; }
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
  // The load of a file chosen in the dialog or given without it. Call with
  // handler_running_ raised.
  void LoadChosenFile(const std::filesystem::path& path);
  // The load once its source is known: `import` fills the model, running
  // its argument once the picture is read; `label` is then the file label.
  // On success the window goes to its loaded state; a failure is reported
  // and changes nothing else. Call with handler_running_ raised.
  using PictureImport = std::function<Result<>(const std::function<void()>& after_load)>;
  void ImportAndShow(const PictureImport& import, const std::string& label);
  // The palette around the crosshair as it now stands, learned from the
  // screen; the overlays are then hidden.
  Result<Editor> LearnFromScreen();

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
  DisplayScale desktop_scale_;
  ImportOptions import_options_;
  std::shared_ptr<const Editor> editor_;
  bool learn_editor_each_pass_ = false;
  platform::ScreenReader* screen_ = nullptr;
  PassReport last_pass_report_;
};

}  // namespace dotweaver
