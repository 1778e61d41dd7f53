#include "core/main_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/scripted_input.h"
#include "support/pictures.h"
#include "support/temp_files.h"

namespace dotweaver {
namespace {

using platform::Key;
using testing::ScriptedInput;

class RecordingView : public MainWindowView {
 public:
  std::optional<std::filesystem::path> AskPictureFile(
      const std::filesystem::path& last_file) override {
    log.push_back("ask:" + last_file.string());
    if (answers.empty()) return std::nullopt;
    std::optional<std::string> answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  void SetFileLabel(const std::string& text) override { log.push_back("label:" + text); }
  void EnableStart() override { log.push_back("enable"); }
  void SetLoadedHeight() override { log.push_back("height"); }
  void ShowOverlays() override { log.push_back("show"); }
  void KeepOverlaysOnTop() override { log.push_back("on top"); }
  void ReportError(const std::string& message) override { log.push_back("error:" + message); }

  // Dialog answers in order; nullopt (or none left) cancels.
  std::vector<std::optional<std::string>> answers;
  std::vector<std::string> log;
};

class RecordingPassWindows : public PassWindows {
 public:
  ScreenPoint PictureWindowPosition() override { return {100, 300}; }
  ScreenPoint CrosshairWindowPosition() override { return {400, 500}; }
  Result<> HideOverlays() override {
    ++hides;
    if (on_hide) on_hide();
    return Ok();
  }
  void ShowProgress(const std::string& text) override { progress.push_back(text); }

  int hides = 0;
  std::vector<std::string> progress;
  std::function<void()> on_hide;
};

class MainControllerTest : public ::testing::Test {
 protected:
  std::string WritePicture(const std::string& name, const Image& image) {
    return testing::WriteBmp(dir_, name, image).string();
  }

  // Loads `path` through the dialog and forgets what the view saw.
  void Load(const std::string& path) {
    view_.answers = {path};
    controller_.LoadPicture();
    view_.log.clear();
  }

  // A one-row picture of one colour, three pixels: a pass clicks the colour
  // button, the colour's cell, then pixels 1, 2 and 3.
  std::string ThreePixelRow() {
    return WritePicture("row.bmp", testing::SolidImage(3, 1, {255, 0, 0}));
  }

  // Holds F2 (without Ctrl) from the `n`-th button press of the next pass on.
  void PauseAfterPress(int n) {
    input_.on_action = [this, n] {
      if (input_.Presses() >= n) input_.held = {Key::F2};
    };
  }

  testing::TempDir dir_{"dotweaver_controller"};
  RecordingView view_;
  RecordingPassWindows windows_;
  ScriptedInput input_;
  MainController controller_{view_, windows_, input_};
};

TEST_F(MainControllerTest, CompletedLoadLabelsEnablesGrowsAndShowsInThisOrder) {
  const std::string path = WritePicture("a.bmp", testing::SolidImage(4, 2, {0, 0, 255}));
  view_.answers = {path};
  controller_.LoadPicture();

  EXPECT_EQ(view_.log,
            (std::vector<std::string>{"ask:", "label:Файл: " + path, "enable", "height", "show"}));
  EXPECT_EQ(controller_.model().source.width(), 4);
  EXPECT_EQ(controller_.model().pixel_total, 8);
  EXPECT_EQ(controller_.last_file(), path);
  EXPECT_EQ(windows_.hides, 0);
}

TEST_F(MainControllerTest, CancelledDialogChangesNothing) {
  controller_.LoadPicture();

  EXPECT_EQ(view_.log, std::vector<std::string>{"ask:"});
  EXPECT_EQ(controller_.model().palette, PaletteTables{});  // not rebuilt
  EXPECT_TRUE(controller_.last_file().empty());
}

TEST_F(MainControllerTest, FailedLoadReportsTheLoaderMessageAndKeepsTheFormerPicture) {
  const std::string good = WritePicture("good.bmp", testing::SolidImage(2, 2, {0, 255, 0}));
  Load(good);
  const Image former = controller_.model().source;

  const std::string missing = (dir_ / "missing.bmp").string();
  PictureModel scratch;
  const Result<> expected_load = ImportPicture(scratch, missing);
  ASSERT_FALSE(expected_load);
  const std::optional<std::string> expected = expected_load.error().message;

  view_.answers = {missing};
  controller_.LoadPicture();

  EXPECT_EQ(view_.log, (std::vector<std::string>{"ask:" + good, "error:" + *expected}));
  EXPECT_EQ(controller_.model().source, former);
  EXPECT_EQ(controller_.model().pixel_total, 4);
  // The dialog opens next time with the name chosen last, loaded or not.
  controller_.LoadPicture();
  EXPECT_EQ(view_.log.back(), "ask:" + missing);
}

TEST_F(MainControllerTest, ShowButtonOnlyShowsTheOverlays) {
  controller_.ShowOverlays();
  EXPECT_EQ(view_.log, std::vector<std::string>{"show"});
  EXPECT_EQ(windows_.hides, 0);
  EXPECT_EQ(controller_.run().state, RunState::kNone);
}

TEST_F(MainControllerTest, StartButtonRunsAPassOverTheWholePicture) {
  Load(ThreePixelRow());
  controller_.StartDrawing();

  EXPECT_EQ(windows_.hides, 1);
  EXPECT_EQ(controller_.run().state, RunState::kGo);
  EXPECT_EQ(controller_.run().pixels_done, 3);
  EXPECT_EQ(input_.Presses(), 5);
  EXPECT_EQ(controller_.points().picture_origin, (ScreenPoint{100, 300}));
  EXPECT_EQ(controller_.points().palette_anchor, (ScreenPoint{415, 515}));
  EXPECT_EQ(windows_.progress.back(), ProgressText(3, 3));
  EXPECT_FALSE(controller_.pass_running());
}

struct GestureCase {
  std::set<Key> held;
  bool starts_pass;
  std::vector<Key> queries;
};

class ResumeGestureTest : public MainControllerTest,
                          public ::testing::WithParamInterface<GestureCase> {};

TEST_P(ResumeGestureTest, StartsAPassOnlyWhileF2AndCtrlAreBothHeld) {
  input_.held = GetParam().held;
  controller_.ResumeGesture();

  EXPECT_EQ(windows_.hides, GetParam().starts_pass ? 1 : 0);
  // F2 first; Ctrl is asked only when F2 is held.
  const std::vector<Key>& q = input_.key_queries;
  ASSERT_GE(q.size(), GetParam().queries.size());
  EXPECT_EQ(std::vector<Key>(q.begin(), q.begin() + GetParam().queries.size()), GetParam().queries);
  if (!GetParam().starts_pass) {
    EXPECT_EQ(q.size(), GetParam().queries.size());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ResumeGestureTest,
    ::testing::Values(GestureCase{{}, false, {Key::F2}},
                      GestureCase{{Key::Control}, false, {Key::F2}},
                      GestureCase{{Key::Escape}, false, {Key::F2}},
                      GestureCase{{Key::F2}, false, {Key::F2, Key::Control}},
                      GestureCase{{Key::F2, Key::Control}, true, {Key::F2, Key::Control}}));

TEST_F(MainControllerTest, ResumeKeepsThePausePointWhileStartAndLoadClearIt) {
  const std::string path = ThreePixelRow();
  Load(path);

  // F2 after the first pixel's click: the pause is seen at pixel 2, which is
  // still drawn, so the pass stops counting at 2.
  PauseAfterPress(3);
  controller_.StartDrawing();
  ASSERT_EQ(controller_.run().state, RunState::kPause);
  ASSERT_EQ(controller_.run().resume_at, 2);

  // The gesture resumes there: palette selection plus pixel 3 only.
  input_.on_action = nullptr;
  input_.actions.clear();
  input_.held = {Key::F2, Key::Control};
  controller_.ResumeGesture();
  EXPECT_EQ(controller_.run().resume_at, 2);
  EXPECT_EQ(input_.Presses(), 3);

  // A completed load discards the pause point.
  Load(path);
  EXPECT_EQ(controller_.run().resume_at, 0);

  // So does the start button, before its pass begins.
  input_.held.clear();
  input_.actions.clear();
  PauseAfterPress(3);
  controller_.StartDrawing();
  ASSERT_EQ(controller_.run().resume_at, 2);
  input_.on_action = nullptr;
  input_.held.clear();
  input_.actions.clear();
  controller_.StartDrawing();
  EXPECT_EQ(controller_.run().resume_at, 0);
  EXPECT_EQ(input_.Presses(), 5);
}

TEST_F(MainControllerTest, NoPassBeginsInsideAPass) {
  Load(ThreePixelRow());
  PauseAfterPress(3);
  controller_.StartDrawing();
  ASSERT_EQ(controller_.run().resume_at, 2);

  int nested_hides = -1;
  input_.on_action = nullptr;
  input_.held = {Key::F2, Key::Control};
  windows_.on_hide = [&] {
    EXPECT_TRUE(controller_.pass_running());
    const int before = windows_.hides;
    controller_.ResumeGesture();
    controller_.StartDrawing();
    nested_hides = windows_.hides - before;
  };
  controller_.ResumeGesture();

  EXPECT_EQ(nested_hides, 0);
  EXPECT_EQ(controller_.run().resume_at, 2);  // the nested start button cleared nothing
  EXPECT_FALSE(controller_.pass_running());
}

}  // namespace
}  // namespace dotweaver
