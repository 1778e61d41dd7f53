// The program's own start with its command line: a picture named there
// loads before the message loop runs, and arguments not understood show
// the usage in a box, since a program started from Explorer has no console.
#include "core/front_end/program_start.h"

#include <functional>
#include <memory>
#include <string>

#include "app/win32/message_boxes.h"
#include "app/win32/program_parts.h"
#include "app/win32/wide_text.h"
#include "app_fixture.h"
#include "core/front_end/command_line.h"
#include "core/front_end/main_controller.h"
#include "core/front_end/window_layout.h"
#include "core/picture/path_text.h"
#include "support/pictures.h"

namespace dotweaver::testing {
namespace {

using app::ToWide;

// The Win32 parts on a recording input and no screen reader; the windows
// RunProgram makes are `started` while they exist.
class StartOnRecordingInput final : public app::Win32ProgramParts {
 public:
  using Win32ProgramParts::Win32ProgramParts;

  Result<std::unique_ptr<platform::InputBackend>> OpenInput() override {
    return std::unique_ptr<platform::InputBackend>(std::make_unique<platform::RecordingInput>());
  }
  Result<std::unique_ptr<platform::ScreenReader>> OpenScreenReader(
      platform::InputBackend&) override {
    return Error{ErrorCause::kScreenNotRead, "no screen reader in this test"};
  }
  std::unique_ptr<ProgramWindows> CreateWindows(platform::InputBackend& input,
                                                platform::ScreenReader* screen,
                                                const RunChoiceOverrides& overrides) override {
    std::unique_ptr<ProgramWindows> windows =
        Win32ProgramParts::CreateWindows(input, screen, overrides);
    started = dynamic_cast<app::Program*>(windows.get());
    return windows;
  }

  app::Program* started = nullptr;
};

// Runs once from the message loop of the thread that set it: a thread timer
// reaches the loop RunProgram runs, which no test code can step into.
std::function<void()>* once_in_loop = nullptr;

void CALLBACK RunOnceInLoop(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  if (once_in_loop != nullptr) (*once_in_loop)();
}

class ProgramStartTest : public AppTest {};

TEST_F(ProgramStartTest, PictureOnTheCommandLineShowsLoadedWhenTheMessageLoopRuns) {
  const std::filesystem::path file =
      WriteBmp(dir, std::filesystem::path(L"открыть с помощью.bmp"), SolidImage(7, 5, {255, 0, 0}));
  StartOnRecordingInput parts(settings_key_);
  bool checked = false;
  std::function<void()> check = [&] {
    app::TForm1& form1 = parts.started->form1();
    EXPECT_EQ(WindowText(form1.control("Label3")), ToWide(kFileLabelPrefix + PathForDisplay(file)));
    EXPECT_TRUE(IsWindowEnabled(form1.control("Button1")));
    EXPECT_EQ(form1.preview(), SolidImage(7, 5, {255, 0, 0}));
    EXPECT_EQ(form1.OuterHeight(), layout::kMainLoadedHeight);
    EXPECT_TRUE(parts.started->form2().IsShown());
    EXPECT_TRUE(parts.started->form3().IsShown());
    checked = true;
    PostMessageW(form1.handle(), WM_CLOSE, 0, 0);
  };
  once_in_loop = &check;
  SetTimer(nullptr, 0, 50, RunOnceInLoop);
  // The command line as Explorer's "Open with" gives it: the path alone.
  const std::string argument = app::ToUtf8(file.wstring());
  const int status = RunProgram({argument}, "0.3", parts);
  once_in_loop = nullptr;
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(checked);
}

TEST_F(ProgramStartTest, ArgumentsNotUnderstoodShowTheUsageInABoxAndExitWithTwo) {
  StartOnRecordingInput parts(settings_key_);
  int status = -1;
  const BoxSeen box = AnswerBox([&] { status = RunProgram({"/p", "a.bmp"}, "0.3", parts); });
  EXPECT_EQ(status, kBadCommandLineExit);
  EXPECT_EQ(box.caption, app::ApplicationTitle());
  EXPECT_EQ(box.text, ToWide("dotweaver: one picture at most, not also \"a.bmp\"\n" +
                             std::string(kCommandLineUsage)));
  EXPECT_EQ(parts.started, nullptr);
}

}  // namespace
}  // namespace dotweaver::testing
