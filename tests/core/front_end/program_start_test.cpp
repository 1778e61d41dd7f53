#include "core/front_end/program_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/pass/fixed_pass_windows.h"
#include "support/pictures.h"
#include "support/recording_main_window_view.h"
#include "support/temp_files.h"

namespace dotweaver {
namespace {

using Log = std::vector<std::string>;

// An input that only says when it closes: a start draws nothing.
class ClosingInput final : public platform::InputBackend {
 public:
  explicit ClosingInput(Log& log) : log_(log) {}
  ~ClosingInput() override { log_.push_back("close input"); }
  Result<> ConfinePointer(const ScreenRect&) override { return Ok(); }
  Result<> LeftButtonDown() override { return Ok(); }
  Result<> LeftButtonUp() override { return Ok(); }
  platform::ScreenSize PrimaryScreenSize() override { return {}; }
  ScreenPoint PrimaryScreenOrigin() override { return {}; }
  void Pause(int32_t) override {}
  bool IsKeyHeld(platform::Key) override { return false; }

 private:
  Log& log_;
};

class ClosingScreen final : public platform::ScreenReader {
 public:
  explicit ClosingScreen(Log& log) : log_(log) {}
  ~ClosingScreen() override { log_.push_back("close screen reader"); }
  Result<platform::ScreenImage> ReadScreen(const ScreenRect& rect) override {
    return platform::ScreenImage(rect, rect);
  }

 private:
  Log& log_;
};

// What the main window had shown, and the picture it held, when the event
// loop began.
struct AtRun {
  Log view_log;
  int64_t pixels = 0;
  std::string last_file;
};

// The windows on the toolkit-free main window.
class LoggedWindows final : public ProgramWindows {
 public:
  LoggedWindows(Log& log, AtRun& at_run, platform::InputBackend& input, int status)
      : log_(log), at_run_(at_run), controller_(view_, pass_windows_, input), status_(status) {}
  ~LoggedWindows() override { log_.push_back("close windows"); }
  void Show() override { log_.push_back("show windows"); }
  MainController& controller() override { return controller_; }
  int Run() override {
    log_.push_back("run");
    at_run_ = {view_.log, controller_.model().pixel_total, controller_.last_file().string()};
    return status_;
  }

 private:
  Log& log_;
  AtRun& at_run_;
  testing::RecordingMainWindowView view_;
  FixedPassWindows pass_windows_{{0, 0}, {0, 0}};
  MainController controller_;
  int status_;
};

// A front end whose every step is logged; each opening step fails with its
// message when one is set.
class LoggedParts final : public ProgramParts {
 public:
  void ShowOutput(const std::string& text) override { log.push_back("output:" + text); }
  void ShowUsageError(const std::string& text) override { log.push_back("usage error:" + text); }
  void ShowStartFailure(const std::string& message) override {
    log.push_back("start failure:" + message);
  }
  void ShowWarning(const std::string& message) override { log.push_back("warning:" + message); }
  Result<> OpenWindowSystem() override {
    log.push_back("open window system");
    if (!no_window_system.empty()) return Error{ErrorCause::kNoDisplay, no_window_system};
    return Ok();
  }
  void CloseWindowSystem() override { log.push_back("close window system"); }
  Result<std::unique_ptr<platform::InputBackend>> OpenInput() override {
    log.push_back("open input");
    if (!no_input.empty()) return Error{ErrorCause::kNoSyntheticInput, no_input};
    return std::unique_ptr<platform::InputBackend>(std::make_unique<ClosingInput>(log));
  }
  Result<std::unique_ptr<platform::ScreenReader>> OpenScreenReader(
      platform::InputBackend&) override {
    log.push_back("open screen reader");
    if (!no_screen.empty()) return Error{ErrorCause::kScreenNotRead, no_screen};
    return std::unique_ptr<platform::ScreenReader>(std::make_unique<ClosingScreen>(log));
  }
  std::unique_ptr<ProgramWindows> CreateWindows(platform::InputBackend& input,
                                                platform::ScreenReader* screen,
                                                const RunChoiceOverrides& overrides) override {
    log.push_back(std::string("create windows") + (screen != nullptr ? " with reader" : ""));
    given_overrides = overrides;
    return std::make_unique<LoggedWindows>(log, at_run, input, run_status);
  }

  std::string no_window_system;
  std::string no_input;
  std::string no_screen;
  int run_status = 0;
  Log log;
  RunChoiceOverrides given_overrides;
  AtRun at_run;
};

int Start(const std::vector<std::string_view>& args, LoggedParts& parts) {
  return RunProgram(args, "0.3", parts);
}

TEST(ProgramStart, OpensInOrderRunsAndClosesInReverse) {
  LoggedParts parts;
  parts.run_status = 7;
  EXPECT_EQ(Start({"--pace", "5", "--fit"}, parts), 7);
  EXPECT_EQ(parts.log, (Log{"open window system", "open input", "open screen reader",
                            "create windows with reader", "show windows", "run", "close windows",
                            "close screen reader", "close input", "close window system"}));
  EXPECT_EQ(parts.given_overrides.pause_ms, 5);
  EXPECT_EQ(parts.given_overrides.fit, true);
}

struct EarlyEnd {
  const char* name;
  std::vector<std::string_view> args;
  std::string no_window_system;
  std::string no_input;
  Log log;
  int status;
};

void PrintTo(const EarlyEnd& c, std::ostream* os) { *os << c.name; }

class ProgramStartEndsEarly : public ::testing::TestWithParam<EarlyEnd> {};

// Whatever failed, only what had opened closes, in the reverse order.
TEST_P(ProgramStartEndsEarly, SaysWhyClosesWhatOpenedAndExitsWithItsStatus) {
  LoggedParts parts;
  parts.no_window_system = GetParam().no_window_system;
  parts.no_input = GetParam().no_input;
  EXPECT_EQ(Start(GetParam().args, parts), GetParam().status);
  EXPECT_EQ(parts.log, GetParam().log);
}

const std::string kUsage(kCommandLineUsage);

INSTANTIATE_TEST_SUITE_P(
    Steps, ProgramStartEndsEarly,
    ::testing::Values(
        EarlyEnd{"UnknownOption",
                 {"--fast"},
                 "",
                 "",
                 {"usage error:dotweaver: unknown option \"--fast\"\n" + kUsage + "\n"},
                 kBadCommandLineExit},
        EarlyEnd{
            "TwoPictures",
            {"a.bmp", "b.bmp"},
            "",
            "",
            {"usage error:dotweaver: one picture at most, not also \"b.bmp\"\n" + kUsage + "\n"},
            kBadCommandLineExit},
        EarlyEnd{"Help", {"--help", "a.bmp"}, "", "", {"output:" + CommandLineHelp()}, 0},
        EarlyEnd{"Version", {"--version"}, "", "", {"output:dotweaver 0.3\n"}, 0},
        EarlyEnd{"NoWindowSystem",
                 {},
                 "cannot open display",
                 "",
                 {"open window system", "start failure:cannot open display"},
                 kStartFailedExit},
        EarlyEnd{
            "NoInput",
            {"a.bmp"},
            "",
            "no XTEST",
            {"open window system", "open input", "start failure:no XTEST", "close window system"},
            kStartFailedExit}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramStart, WithoutAScreenReaderWarnsAndRunsWithNone) {
  LoggedParts parts;
  parts.no_screen = "grim is missing";
  EXPECT_EQ(Start({}, parts), 0);
  EXPECT_EQ(parts.log, (Log{"open window system", "open input", "open screen reader",
                            "warning:grim is missing", "create windows", "show windows", "run",
                            "close windows", "close input", "close window system"}));
}

TEST(ProgramStart, PictureGivenLoadsAsIfChosenInTheDialogBeforeTheEventLoop) {
  const testing::TempDir dir("dotweaver_start");
  const std::string path =
      testing::WriteBmp(dir, "given.bmp", testing::SolidImage(4, 2, {0, 0, 255})).string();
  LoggedParts parts;
  ASSERT_EQ(Start({"--fit", path}, parts), 0);
  EXPECT_EQ(parts.at_run.view_log, (Log{"label:Файл: " + path, "enable", "height", "show"}));
  EXPECT_EQ(parts.at_run.pixels, 8);
  // The dialog opens on it next.
  EXPECT_EQ(parts.at_run.last_file, path);
}

TEST(ProgramStart, PictureThatCannotBeLoadedIsReportedAndTheProgramRunsOn) {
  const testing::TempDir dir("dotweaver_start");
  const std::string path = (dir.path() / "missing.bmp").string();
  LoggedParts parts;
  ASSERT_EQ(Start({path}, parts), 0);
  ASSERT_EQ(parts.at_run.view_log.size(), 1u);
  EXPECT_EQ(parts.at_run.view_log[0].rfind("error:Cannot open file \"" + path + "\". ", 0), 0u)
      << parts.at_run.view_log[0];
  EXPECT_EQ(parts.at_run.pixels, 0);
  EXPECT_NE(std::find(parts.log.begin(), parts.log.end(), "run"), parts.log.end());
}

}  // namespace
}  // namespace dotweaver
