#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "app/win32/run_choice_registry.h"
#include "core/front_end/program_start.h"
#include "core/front_end/run_choices.h"
#include "platform/input_backend.h"
#include "platform/screen_reader.h"

namespace dotweaver::app {

class TForm1;
class TForm2;
class TForm3;

// The three windows: created Form1, Form2, Form3 (the overlays hidden) and
// destroyed in the reverse order, so Form1 frees the pictures only after the
// picture window that draws one is gone.
class Program : public ProgramWindows {
 public:
  // `input` and `screen` (which may be null) must outlive the program's
  // windows; see TForm1 for `screen`, `overrides` and `settings_key`.
  explicit Program(platform::InputBackend& input, platform::ScreenReader* screen = nullptr,
                   const RunChoiceOverrides& overrides = {},
                   std::wstring settings_key = kRunChoicesRegistryKey);
  ~Program() override;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Shows the main window; the overlays stay hidden.
  void Show() override;
  MainController& controller() override;
  // Runs the message loop until the main window is closed; returns the exit
  // status.
  int Run() override;
  // Handles every message waiting for the thread as Run does, then returns.
  void Pump();

  TForm1& form1() { return *form1_; }
  TForm2& form2() { return *form2_; }
  TForm3& form3() { return *form3_; }

 private:
  void Dispatch(MSG& message);

  std::unique_ptr<TForm1> form1_;
  std::unique_ptr<TForm2> form2_;
  std::unique_ptr<TForm3> form3_;
};

}  // namespace dotweaver::app
