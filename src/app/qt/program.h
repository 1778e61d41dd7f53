#pragma once

#include <memory>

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
  // windows; see TForm1 for `screen` and `overrides`.
  explicit Program(platform::InputBackend& input, platform::ScreenReader* screen = nullptr,
                   const RunChoiceOverrides& overrides = {});
  ~Program() override;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Shows the main window; the overlays stay hidden.
  void Show() override;
  MainController& controller() override;
  // The application's event loop; the application object must exist.
  int Run() override;

  TForm1& form1() { return *form1_; }
  TForm2& form2() { return *form2_; }
  TForm3& form3() { return *form3_; }

 private:
  std::unique_ptr<TForm1> form1_;
  std::unique_ptr<TForm2> form2_;
  std::unique_ptr<TForm3> form3_;
};

}  // namespace dotweaver::app
