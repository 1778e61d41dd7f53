#include <cstdio>
#include <memory>
#include <string>

#include "app/qt/application.h"
#include "app/qt/program.h"
#include "app/qt/window_system.h"
#include "platform/desktop_input.h"

int main(int argc, char** argv) {
  using namespace dotweaver;
  app::PrepareToolkitEnvironment();
  if (Result<> display = app::DisplayReachable(); !display) {
    std::fprintf(stderr, "dotweaver: %s\n", display.error().message.c_str());
    return 1;
  }
  app::DotweaverApplication application(argc, argv);

  Result<std::unique_ptr<platform::InputBackend>> opened = platform::OpenDesktopInput();
  if (!opened) {
    // Without the pointer and the keys the program cannot draw anything.
    app::ShowErrorReport(nullptr, QString::fromStdString(opened.error().message));
    return 1;
  }
  std::unique_ptr<platform::InputBackend> input = std::move(opened).value();

  int status = 0;
  {
    app::Program program(*input);
    program.Show();
    status = application.exec();
  }
  // The windows are gone; now the backend's display connection closes.
  input.reset();
  return status;
}
