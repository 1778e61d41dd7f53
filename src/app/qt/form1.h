#pragma once

#include <QWidget>
#include <memory>

#include "core/front_end/main_controller.h"
#include "core/front_end/run_choices.h"
#include "core/front_end/scaled_layout.h"
#include "core/front_end/window_layout.h"
#include "core/pass/pass_windows.h"
#include "platform/input_backend.h"
#include "platform/screen_reader.h"

class QDragEnterEvent;
class QDropEvent;
class QFileDialog;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace dotweaver::app {

class TForm2;
class TForm3;

// The main window: instructions, the load, start and show buttons, the
// progress label and the timer that watches the resume gesture. Its handlers
// hand over to the controller; the window only wires widgets to it. Its
// geometry and texts are in core/front_end/window_layout.h. Its context menu (a right
// click anywhere on it, the Menu key, Shift+F10) shows the run choices of
// core/front_end/run_choices.h and stores each one the user makes.
class TForm1 : public QWidget, public MainWindowView, public PassWindows {
  Q_OBJECT

 public:
  // `input` must outlive the window; it also gives the primary monitor's
  // origin, which the window's position is relative to. `screen`, when given,
  // must outlive the window too: passes whose choices read the screen read
  // it, and without it they do not begin. The stored run choices hold, but
  // for the `overrides`, which hold for this window's life and are not stored.
  explicit TForm1(platform::InputBackend& input, platform::ScreenReader* screen = nullptr,
                  const RunChoiceOverrides& overrides = {});
  ~TForm1() override;

  // Form2 and Form3 are created after Form1; they must outlive its handlers'
  // use, that is, stay until Form1 is destroyed or detached with nulls.
  void SetOverlays(TForm2* form2, TForm3* form3);
  // The scale the window is drawn at: the desktop's.
  DisplayScale desktop_scale() const { return desktop_scale_; }

  const Image& preview() const { return controller_->model().preview; }
  const MainController& controller() const { return *controller_; }
  MainController& controller() { return *controller_; }
  int OuterHeight() const { return outer_height_; }
  const RunChoices& run_choices() const { return choices_; }
  // Shows the run choices' menu at `global` (the toolkit's global
  // coordinates); it stays open until the user chooses or dismisses it.
  void ShowRunMenu(const QPoint& global);

  // MainWindowView
  std::optional<std::filesystem::path> AskPictureFile(
      const std::filesystem::path& last_file) override;
  void SetFileLabel(const std::string& text) override;
  void EnableStart() override;
  void SetLoadedHeight() override;
  void ShowOverlays() override;
  void KeepOverlaysOnTop() override;
  void ReportError(const std::string& message) override;
  // In the progress label when it fits there, else in an information box.
  void ShowPassOutcome(const std::string& text) override;
  std::optional<std::filesystem::path> AskEditorFile(EditorFileDialog dialog) override;
  void ShowInformation(const std::string& text) override;
  bool AskYesNo(const std::string& question) override;
  void PreviewChanged() override;

  // PassWindows
  ScreenPoint PictureWindowPosition() override;
  ScreenPoint CrosshairWindowPosition() override;
  Result<> HideOverlays() override;
  void ShowProgress(const std::string& text) override;
  std::optional<ScreenRect> MainWindowRect() override;

 public slots:
  void FormCreate();
  void FormDestroy();
  void Button2Click();
  void Button1Click();
  void Button3Click();
  void Timer1Timer();
  // Ctrl+V: a file on the clipboard loads as if dropped, else its picture.
  void PasteFromClipboard();

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // A local file dropped on the window loads as if chosen in the dialog.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void CreateControls();
  void SetOuterHeight(int height);
  // Applies the outer height again once the frame's size is known or changes.
  void FitOuterHeight();
  // The user chose the run menu's item `id`: the choice holds from the next
  // pass on and is stored.
  void ChooseRunItem(const std::string& id);
  // Gives the overlays the scale the passes draw at and the brush.
  void ScaleOverlays();

  platform::InputBackend& input_;
  platform::ScreenReader* screen_;
  const RunChoiceOverrides overrides_;
  const DisplayScale desktop_scale_;
  RunChoices choices_;
  std::unique_ptr<MainController> controller_;
  TForm2* form2_ = nullptr;
  TForm3* form3_ = nullptr;
  // Device pixels, frame included.
  int outer_height_ = layout::ScaledLength(desktop_scale_, layout::kMainStartHeight);

  QLabel* Label1 = nullptr;        // the instructions
  QLabel* Label2 = nullptr;        // the hot keys
  QLabel* Label3 = nullptr;        // the crop note, then the loaded file's name
  QLabel* Label4 = nullptr;        // the progress and a short outcome of a pass
  QPushButton* Button1 = nullptr;  // start drawing
  QPushButton* Button2 = nullptr;  // load a picture
  QPushButton* Button3 = nullptr;  // show the crosshair and the picture
  QTimer* Timer1 = nullptr;        // watches for the resume keys
  QFileDialog* OpenDialog1 = nullptr;
  QMenu* RunMenu = nullptr;
};

}  // namespace dotweaver::app
