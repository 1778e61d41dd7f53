#pragma once

#include <QWidget>
#include <memory>

#include "core/drawing_run.h"
#include "core/main_controller.h"
#include "core/window_layout.h"
#include "platform/input_backend.h"

class QDragEnterEvent;
class QDropEvent;
class QFileDialog;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTimer;

namespace dotweaver::app {

class TForm2;
class TForm3;

// The main window: instructions, the load, start and show buttons, the
// progress label and the timer that watches the resume gesture. Its handlers
// hand over to the controller; the window only wires widgets to it. Its
// geometry and texts are in core/window_layout.h.
class TForm1 : public QWidget, public MainWindowView, public PassWindows {
  Q_OBJECT

 public:
  // `input` must outlive the window; it also gives the primary monitor's
  // origin, which the window's position is relative to.
  explicit TForm1(platform::InputBackend& input);
  ~TForm1() override;

  // Form2 and Form3 are created after Form1; they must outlive its handlers'
  // use, that is, stay until Form1 is destroyed or detached with nulls.
  void SetOverlays(TForm2* form2, TForm3* form3);

  const Image& preview() const { return controller_->model().preview; }
  const MainController& controller() const { return *controller_; }
  int OuterHeight() const { return outer_height_; }

  // MainWindowView
  std::optional<std::filesystem::path> AskPictureFile(
      const std::filesystem::path& last_file) override;
  void SetFileLabel(const std::string& text) override;
  void EnableStart() override;
  void SetLoadedHeight() override;
  void ShowOverlays() override;
  void KeepOverlaysOnTop() override;
  void ReportError(const std::string& message) override;

  // PassWindows
  ScreenPoint PictureWindowPosition() override;
  ScreenPoint CrosshairWindowPosition() override;
  Result<> HideOverlays() override;
  void ShowProgress(const std::string& text) override;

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

 private:
  void CreateControls();
  void SetOuterHeight(int height);
  // Applies the outer height again once the frame's size is known or changes.
  void FitOuterHeight();

  platform::InputBackend& input_;
  std::unique_ptr<MainController> controller_;
  TForm2* form2_ = nullptr;
  TForm3* form3_ = nullptr;
  int outer_height_ = layout::kMainStartHeight;

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button3 = nullptr;
  QTimer* Timer1 = nullptr;
  QFileDialog* OpenDialog1 = nullptr;
};

}  // namespace dotweaver::app
