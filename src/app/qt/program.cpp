#include "app/qt/program.h"

#include <QApplication>

#include "app/qt/form1.h"
#include "app/qt/form2.h"
#include "app/qt/form3.h"

namespace dotweaver::app {

Program::Program(platform::InputBackend& input, platform::ScreenReader* screen,
                 const RunChoiceOverrides& overrides)
    : form1_(std::make_unique<TForm1>(input, screen, overrides)),
      form2_(std::make_unique<TForm2>(input)),
      form3_(std::make_unique<TForm3>(input, form1_->preview())) {
  form1_->SetOverlays(form2_.get(), form3_.get());
}

Program::~Program() {
  form1_->SetOverlays(nullptr, nullptr);
  form3_.reset();
  form2_.reset();
  form1_.reset();
}

void Program::Show() { form1_->show(); }

MainController& Program::controller() { return form1_->controller(); }

int Program::Run() { return QApplication::exec(); }

}  // namespace dotweaver::app
