#include "app/win32/program.h"

#include "app/win32/form1.h"
#include "app/win32/form2.h"
#include "app/win32/form3.h"

namespace dotweaver::app {

Program::Program(platform::InputBackend& input, platform::ScreenReader* screen,
                 const RunChoiceOverrides& overrides, std::wstring settings_key)
    : form1_(std::make_unique<TForm1>(input, screen, overrides, std::move(settings_key))),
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

void Program::Show() { form1_->Show(); }

MainController& Program::controller() { return form1_->controller(); }

void Program::Dispatch(MSG& message) {
  if (form1_->PreTranslate(message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

int Program::Run() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) Dispatch(message);
  return static_cast<int>(message.wParam);
}

void Program::Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // Kept for a Run that follows.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    Dispatch(message);
  }
}

}  // namespace dotweaver::app
