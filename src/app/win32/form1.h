#pragma once

#include <windows.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/win32/run_choice_registry.h"
#include "core/front_end/main_controller.h"
#include "core/front_end/run_choices.h"
#include "core/front_end/window_layout.h"
#include "core/pass/pass_windows.h"
#include "platform/input_backend.h"
#include "platform/screen_reader.h"

namespace dotweaver::app {

class TForm2;
class TForm3;

// The main window: instructions, the load, start and show buttons, the
// progress label and the timer that watches the resume gesture. Its handlers
// hand over to the controller; the window only wires Win32 controls to it.
// Its geometry and texts are in core/front_end/window_layout.h. Its context menu (a
// right click anywhere on it, the Menu key, Shift+F10) shows the run choices
// of core/front_end/run_choices.h and stores each one the user makes. Pictures dropped
// on it, or pasted with Ctrl+V, load as the controller says.
class TForm1 : public MainWindowView, public PassWindows {
 public:
  // `input` must outlive the window; it also gives the primary monitor's
  // origin, which the window's position is relative to. `screen`, when given,
  // must outlive the window too: passes whose choices read the screen read
  // it. The run choices stored under `settings_key` (HKEY_CURRENT_USER) hold,
  // but for the `overrides`, which hold for this window's life and are not
  // stored. The window is created hidden.
  explicit TForm1(platform::InputBackend& input, platform::ScreenReader* screen = nullptr,
                  const RunChoiceOverrides& overrides = {},
                  std::wstring settings_key = kRunChoicesRegistryKey);
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Form2 and Form3 are created after Form1; they must outlive its handlers'
  // use, that is, stay until Form1 is destroyed or detached with nulls.
  void SetOverlays(TForm2* form2, TForm3* form3);

  HWND handle() const { return window_; }
  // The control named `name` in layout::kMainControls.
  HWND control(std::string_view name) const;
  const Image& preview() const { return controller_->model().preview; }
  const MainController& controller() const { return *controller_; }
  MainController& controller() { return *controller_; }
  // The outer height the layout gives the window now, 96-dpi pixels
  // (layout::kMainStartHeight or kMainLoadedHeight).
  int OuterHeight() const { return outer_height_; }
  // The scale the window is drawn at: the desktop's.
  DisplayScale desktop_scale() const { return desktop_scale_; }
  const RunChoices& run_choices() const { return choices_; }
  bool run_menu_open() const { return run_menu_open_; }

  // Shows the window where it was created, with the focus on the first
  // enabled button.
  void Show();
  // The window's keyboard interface, for the message loop to call before it
  // dispatches `message`: Ctrl+V, the Menu key and Shift+F10, then Tab and
  // the other dialog keys among the buttons. True when it took the message.
  bool PreTranslate(MSG& message);

  // Shows the run choices' menu at `at` (the system's screen coordinates);
  // returns once the user has chosen or dismissed it.
  void ShowRunMenu(POINT at);
  // Ctrl+V: a file on the clipboard loads as if dropped, else its picture.
  void PasteFromClipboard();

  // MainWindowView
  std::optional<std::filesystem::path> AskPictureFile(
      const std::filesystem::path& last_file) override;
  void SetFileLabel(const std::string& text) override;
  void EnableStart() override;
  void SetLoadedHeight() override;
  void ShowOverlays() override;
  void KeepOverlaysOnTop() override;
  void ReportError(const std::string& message) override;
  // In the progress label when it fits there, else in an information box;
  // also one line on standard output.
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

  // For tests: while set, the hidden overlays are taken to be still on the
  // screen, as when the system does not take them down in time.
  static void KeepOverlaysOnScreenForTesting(bool keep);

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);

  void FormCreate();
  void FormDestroy();
  void Button2Click();
  void Button1Click();
  void Button3Click();
  void Timer1Timer();

  void CreateControls();
  // Sizes a label with a text to it, growing to the right.
  void FitLabel(HWND label);
  // What outer height `height` (96-dpi pixels, frame included) is at the
  // desktop's scale, in device pixels: the 96-dpi client area scaled, in the
  // frame the system draws at that scale, so that the window shows all that
  // a 96-dpi window of that height shows, whatever the title bar's growth.
  int OuterHeightAt(int height) const;
  void SetOuterHeight(int height);
  // Gives the overlays the scale the passes draw at.
  void ScaleOverlays();
  // The user chose the run menu's item `id`: it holds from the next pass on
  // and is stored.
  void ChooseRunItem(const std::string& id);
  // Where a menu opened from the keyboard appears: the focused control's
  // centre, else the window's.
  POINT KeyboardMenuPoint() const;
  // Both overlays gone from the screen within the layout's limit: hidden,
  // and no longer what the system finds at the points they covered.
  bool HideOverlaysFromScreen();
  // Runs a handler; an exception that leaves it ends in the error report,
  // and the program goes on in the state the handler had reached.
  template <typename Handler>
  void Guarded(Handler&& handler);

  platform::InputBackend& input_;
  platform::ScreenReader* screen_;
  const RunChoiceOverrides overrides_;
  const std::wstring settings_key_;
  const DisplayScale desktop_scale_;
  RunChoices choices_;
  std::unique_ptr<MainController> controller_;
  TForm2* form2_ = nullptr;
  TForm3* form3_ = nullptr;
  int outer_height_ = layout::kMainStartHeight;
  // Device pixels, frame included.
  int outer_width_ = 0;
  HWND window_ = nullptr;
  HFONT font_ = nullptr;
  std::array<HWND, layout::kMainControls.size()> controls_{};
  // The control that had the focus when the window was last deactivated.
  HWND focus_ = nullptr;
  // This program's modal dialogs and message boxes open at this moment.
  int dialogs_open_ = 0;
  bool run_menu_open_ = false;
  // A file dropped on the window, loaded once the drop has returned.
  std::optional<std::filesystem::path> dropped_;
};

}  // namespace dotweaver::app
