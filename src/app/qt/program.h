#pragma once

#include <memory>

#include "platform/input_backend.h"

namespace dotweaver::app {

class TForm1;
class TForm2;
class TForm3;

// The three windows: created Form1, Form2, Form3 (the overlays hidden) and
// destroyed in the reverse order, so Form1 frees the pictures only after the
// picture window that draws one is gone.
class Program {
 public:
  // `input` must outlive the program's windows.
  explicit Program(platform::InputBackend& input);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Shows the main window; the overlays stay hidden.
  void Show();

  TForm1& form1() { return *form1_; }
  TForm2& form2() { return *form2_; }
  TForm3& form3() { return *form3_; }

 private:
  std::unique_ptr<TForm1> form1_;
  std::unique_ptr<TForm2> form2_;
  std::unique_ptr<TForm3> form3_;
};

}  // namespace dotweaver::app
