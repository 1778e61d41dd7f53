#include "core/front_end/main_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/front_end/main_run_choices.h"
#include "core/model/editor_file.h"
#include "core/pass/fixed_pass_windows.h"
#include "core/pass/palette_check.h"
#include "core/pass/pass_report.h"
#include "platform/fake/fake_editor.h"
#include "platform/fake/recorded_actions.h"
#include "platform/fake/recording_input.h"
#include "support/pictures.h"
#include "support/recording_main_window_view.h"
#include "support/sample_formats.h"
#include "support/temp_files.h"

namespace dotweaver {
namespace {

using platform::CallKind;
using platform::HotKeys;
using platform::InputCall;
using platform::Key;
using platform::RecordingInput;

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

  // Holds F2 (without Ctrl) at the hot-key poll after the `n`-th button press
  // of the next pass.
  void PauseAfterPress(int n) {
    input_.set_on_call([this, n](const InputCall& call) {
      if (call.kind != CallKind::ButtonDown || Presses() != n) return;
      input_.HoldKey(Key::F2, input_.polls() + 1, input_.polls() + 2);
    });
  }

  // Holds `keys` until the next hot-key poll: at the next Tick, and no longer
  // once a pass polls.
  void HoldUntilNextPoll(const std::set<Key>& keys) {
    for (Key key : keys) input_.HoldKey(key, input_.polls(), input_.polls() + 1);
  }

  // Left-button presses so far: a click or a drag each make one.
  int Presses() const {
    return static_cast<int>(
        std::count_if(input_.calls().begin(), input_.calls().end(),
                      [](const InputCall& call) { return call.kind == CallKind::ButtonDown; }));
  }
  int Hides() const {
    return static_cast<int>(std::count(windows_.log().begin(), windows_.log().end(), "hide"));
  }
  std::vector<Key> KeyQueries() const {
    std::vector<Key> keys;
    for (const InputCall& call : input_.calls()) {
      if (call.kind == CallKind::KeyQuery) keys.push_back(call.key);
    }
    return keys;
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> errors;
    for (const std::string& entry : view_.log) {
      if (entry.rfind("error:", 0) == 0) errors.push_back(entry);
    }
    return errors;
  }

  testing::TempDir dir_{"dotweaver_controller"};
  testing::RecordingMainWindowView view_;
  FixedPassWindows windows_{{100, 300}, {400, 500}};
  RecordingInput input_;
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
  EXPECT_EQ(Hides(), 0);
}

TEST_F(MainControllerTest, ImportOptionsApplyToTheNextLoads) {
  // 1160 by 20 of one colour: cropped to 580 by 20, or fitted to 580 by 10.
  const std::string path = WritePicture("wide.bmp", testing::SolidImage(1160, 20, {0, 0, 255}));
  Load(path);
  EXPECT_EQ(controller_.model().pixel_total, 580 * 20);
  controller_.set_import_options({.fit = true});
  Load(path);
  EXPECT_EQ(controller_.model().pixel_total, 580 * 10);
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

// The ways a picture comes in: the load button's dialog, a file dropped on
// the window, and Ctrl+V with the file's bytes on the clipboard.
enum class Way { kDialog, kDrop, kPaste };

std::string WayName(Way way) {
  switch (way) {
    case Way::kDialog:
      return "Dialog";
    case Way::kDrop:
      return "Drop";
    case Way::kPaste:
      return "Paste";
  }
  return "?";
}

// A picture larger than the box, with colours between the palette's, so
// that the crop and the reduction both show in the model.
Image Gradient(int32_t width, int32_t height) {
  Image image(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      image.pixels()[static_cast<size_t>(y) * width + x] = {static_cast<uint8_t>(x * 255 / width),
                                                            static_cast<uint8_t>(y * 255 / height),
                                                            static_cast<uint8_t>((x + y) % 256)};
    }
  }
  return image;
}

class LoadWayTest : public MainControllerTest,
                    public ::testing::WithParamInterface<std::tuple<Way, std::string>> {
 protected:
  Way way() const { return std::get<0>(GetParam()); }
  // The picture's bytes in the format named by the parameter.
  std::vector<uint8_t> Encoded(const Image& image) const {
    return testing::EncodeSample(std::get<1>(GetParam()), image);
  }
  // Brings the file's bytes in the parameter's way.
  void LoadBy(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    switch (way()) {
      case Way::kDialog:
        view_.answers = {file.string()};
        controller_.LoadPicture();
        break;
      case Way::kDrop:
        controller_.LoadPictureFrom(file);
        break;
      case Way::kPaste:
        controller_.PastePicture(bytes);
        break;
    }
  }
  // What the view saw, without the dialog's question.
  std::vector<std::string> LogWithoutAsk() const {
    std::vector<std::string> log;
    for (const std::string& entry : view_.log) {
      if (entry.rfind("ask:", 0) != 0) log.push_back(entry);
    }
    return log;
  }
};

TEST_P(LoadWayTest, EveryWayRunsTheDialogsLoadSequenceOnTheSameModel) {
  // A paused pass first: every completed load discards the pause point.
  Load(ThreePixelRow());
  PauseAfterPress(3);
  controller_.StartDrawing();
  input_.set_on_call(nullptr);
  ASSERT_EQ(controller_.run().resume_at, 2);
  const std::filesystem::path before = controller_.last_file();
  view_.log.clear();

  const std::vector<uint8_t> bytes = Encoded(Gradient(600, 300));
  const std::filesystem::path file = dir_.Write("picture.any", bytes);
  LoadBy(file, bytes);

  const std::string name = way() == Way::kPaste ? kPastedPictureName : file.string();
  EXPECT_EQ(LogWithoutAsk(),
            (std::vector<std::string>{"label:Файл: " + name, "enable", "height", "show"}));
  EXPECT_EQ(controller_.run().resume_at, 0);
  // The dialog opens next time at a dropped file, and as before after a paste.
  EXPECT_EQ(controller_.last_file(), way() == Way::kPaste ? before : file);

  auto expected = std::make_unique<PictureModel>();
  ASSERT_TRUE(ImportPicture(*expected, file));
  EXPECT_EQ(controller_.model().source, expected->source);
  EXPECT_EQ(controller_.model().preview, expected->preview);
  EXPECT_EQ(controller_.model().pixel_total, 580 * 290);
  EXPECT_TRUE(controller_.model().grid == expected->grid);
  EXPECT_EQ(controller_.model().palette, expected->palette);
}

TEST_P(LoadWayTest, FailedLoadReportsTheLoaderMessageAndKeepsTheFormerPicture) {
  Load(WritePicture("good.bmp", testing::SolidImage(2, 2, {0, 255, 0})));
  const Image former = controller_.model().source;
  const Image former_preview = controller_.model().preview;

  // Cut short inside its header: each format's own failure.
  std::vector<uint8_t> bytes = Encoded(Gradient(40, 30));
  bytes.resize(10);
  const std::filesystem::path file = dir_.Write("cut.any", bytes);
  PictureModel scratch;
  const Result<> expected = ImportPicture(scratch, file);
  ASSERT_FALSE(expected);

  LoadBy(file, bytes);

  EXPECT_EQ(LogWithoutAsk(), std::vector<std::string>{"error:" + expected.error().message});
  EXPECT_EQ(controller_.model().source, former);
  EXPECT_EQ(controller_.model().preview, former_preview);
  EXPECT_EQ(controller_.model().pixel_total, 4);
  EXPECT_FALSE(controller_.handler_running());
}

INSTANTIATE_TEST_SUITE_P(Ways, LoadWayTest,
                         ::testing::Combine(::testing::Values(Way::kDialog, Way::kDrop,
                                                              Way::kPaste),
                                            ::testing::ValuesIn(testing::SampleFormats())),
                         [](const auto& info) {
                           return WayName(std::get<0>(info.param)) + "_" + std::get<1>(info.param);
                         });

TEST_F(MainControllerTest, PasteWithNoPictureReportsItAndChangesNothing) {
  controller_.PastePicture({});

  EXPECT_EQ(view_.log, std::vector<std::string>{std::string("error:") + kNothingToPasteMessage});
  EXPECT_EQ(controller_.model().palette, PaletteTables{});  // not rebuilt
  EXPECT_EQ(controller_.model().pixel_total, 0);
  EXPECT_FALSE(controller_.handler_running());
}

TEST_F(MainControllerTest, BytesAreLabelledWithTheNameGiven) {
  const std::vector<uint8_t> bytes = testing::EncodeSample(testing::CompressedSampleFormat(),
                                                           testing::SolidImage(3, 2, {0, 0, 0}));
  controller_.LoadPictureFromBytes(bytes, "(перетащенный рисунок)");

  EXPECT_EQ(view_.log, (std::vector<std::string>{"label:Файл: (перетащенный рисунок)", "enable",
                                                 "height", "show"}));
  EXPECT_EQ(controller_.model().pixel_total, 6);
  EXPECT_TRUE(controller_.last_file().empty());
}

TEST_F(MainControllerTest, NoLoadBeginsInsideAHandler) {
  const std::string good = WritePicture("good.bmp", testing::SolidImage(2, 2, {0, 255, 0}));
  const std::vector<uint8_t> picture = testing::EncodeSample(testing::CompressedSampleFormat(),
                                                             testing::SolidImage(5, 5, {0, 0, 0}));
  const auto try_every_way = [&] {
    view_.answers = {good};
    controller_.LoadPicture();
    controller_.LoadPictureFrom(good);
    controller_.LoadPictureFromBytes(picture, "x");
    controller_.PastePicture(picture);
    controller_.PastePicture({});
  };

  // While the error box of a failed load is open.
  int boxes_open = 0;
  view_.while_error_box_open = [&] {
    if (boxes_open++ == 0) try_every_way();
  };
  controller_.LoadPictureFrom(dir_ / "missing.bmp");
  EXPECT_EQ(boxes_open, 1);
  EXPECT_EQ(view_.log.size(), 1u);
  EXPECT_EQ(controller_.model().pixel_total, 0);
  EXPECT_EQ(controller_.last_file(), dir_ / "missing.bmp");

  // While a pass runs.
  Load(ThreePixelRow());
  windows_.on_hide = try_every_way;
  controller_.StartDrawing();
  EXPECT_EQ(controller_.model().pixel_total, 3);
  EXPECT_EQ(controller_.run().pixels_done, 3);
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(Hides(), 1);
}

TEST_F(MainControllerTest, ShowButtonOnlyShowsTheOverlays) {
  controller_.ShowOverlays();
  EXPECT_EQ(view_.log, std::vector<std::string>{"show"});
  EXPECT_EQ(Hides(), 0);
  EXPECT_EQ(controller_.run().state, RunState::kNone);
}

TEST_F(MainControllerTest, StartButtonRunsAPassOverTheWholePicture) {
  Load(ThreePixelRow());
  windows_.set_keep_progress(true);
  controller_.StartDrawing();

  EXPECT_EQ(Hides(), 1);
  EXPECT_EQ(controller_.run().state, RunState::kGo);
  EXPECT_EQ(controller_.run().pixels_done, 3);
  EXPECT_EQ(Presses(), 5);
  EXPECT_EQ(controller_.points().picture_origin, (ScreenPoint{100, 300}));
  EXPECT_EQ(controller_.points().palette_anchor, (ScreenPoint{415, 515}));
  EXPECT_EQ(windows_.progress().back(), ProgressText(3, 3));
  EXPECT_FALSE(controller_.pass_running());
  EXPECT_TRUE(Errors().empty());
}

struct GestureCase {
  std::set<Key> held;
  bool starts_pass;
  std::vector<Key> queries;
};

class ResumeGestureTest : public MainControllerTest,
                          public ::testing::WithParamInterface<GestureCase> {};

TEST_P(ResumeGestureTest, StartsAPassOnlyWhileF2AndCtrlAreBothHeld) {
  HoldUntilNextPoll(GetParam().held);
  controller_.ResumeGesture();

  EXPECT_EQ(Hides(), GetParam().starts_pass ? 1 : 0);
  // F2 first; Ctrl is asked only when F2 is held.
  const std::vector<Key> q = KeyQueries();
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
  input_.set_on_call(nullptr);
  input_.clear_calls();
  HoldUntilNextPoll({Key::F2, Key::Control});
  controller_.ResumeGesture();
  EXPECT_EQ(controller_.run().resume_at, 2);
  EXPECT_EQ(Presses(), 3);

  // A completed load discards the pause point.
  Load(path);
  EXPECT_EQ(controller_.run().resume_at, 0);

  // So does the start button, before its pass begins.
  input_.clear_calls();
  PauseAfterPress(3);
  controller_.StartDrawing();
  ASSERT_EQ(controller_.run().resume_at, 2);
  input_.set_on_call(nullptr);
  input_.clear_calls();
  controller_.StartDrawing();
  EXPECT_EQ(controller_.run().resume_at, 0);
  EXPECT_EQ(Presses(), 5);
}

TEST_F(MainControllerTest, MenusContinueResumesAPausedPassAndNothingElse) {
  Load(ThreePixelRow());
  EXPECT_FALSE(controller_.CanResume());
  controller_.ResumeDrawing();
  EXPECT_EQ(Presses(), 0);

  PauseAfterPress(3);
  controller_.StartDrawing();
  ASSERT_TRUE(controller_.CanResume());
  input_.set_on_call(nullptr);
  input_.clear_calls();
  controller_.ResumeDrawing();
  EXPECT_EQ(controller_.run().resume_at, 2);
  EXPECT_EQ(Presses(), 3);  // the palette selection and pixel 3
  EXPECT_FALSE(controller_.CanResume());
}

TEST_F(MainControllerTest, NoPassBeginsInsideAPass) {
  Load(ThreePixelRow());
  PauseAfterPress(3);
  controller_.StartDrawing();
  ASSERT_EQ(controller_.run().resume_at, 2);

  int nested_hides = -1;
  input_.set_on_call(nullptr);
  HoldUntilNextPoll({Key::F2, Key::Control});
  windows_.on_hide = [&] {
    EXPECT_TRUE(controller_.pass_running());
    const int before = Hides();
    controller_.ResumeGesture();
    controller_.Tick();
    controller_.StartDrawing();
    nested_hides = Hides() - before;
  };
  controller_.ResumeGesture();

  EXPECT_EQ(nested_hides, 0);
  EXPECT_EQ(controller_.run().resume_at, 2);  // the nested start button cleared nothing
  EXPECT_FALSE(controller_.pass_running());
}

TEST_F(MainControllerTest, OverlaysThatStayOnTheScreenStopThePassBeforeItChangesAnything) {
  Load(ThreePixelRow());
  windows_.set_hide_result(Error{ErrorCause::kOverlaysNotHidden, "still on the screen"});
  controller_.StartDrawing();

  EXPECT_EQ(view_.log, std::vector<std::string>{"error:still on the screen"});
  EXPECT_EQ(controller_.run().state, RunState::kNone);
  EXPECT_EQ(controller_.run().pixels_done, 0);
  EXPECT_EQ(controller_.points().picture_origin, (ScreenPoint{0, 0}));
  EXPECT_EQ(controller_.points().palette_anchor, (ScreenPoint{0, 0}));
  EXPECT_TRUE(input_.calls().empty());

  // After a paused pass, the gesture keeps the pause and its counts.
  windows_.set_hide_result(Ok());
  PauseAfterPress(3);
  controller_.StartDrawing();
  input_.set_on_call(nullptr);
  ASSERT_EQ(controller_.run().state, RunState::kPause);
  const RunControl before = controller_.run();

  windows_.set_hide_result(Error{ErrorCause::kOverlaysNotHidden, "still on the screen"});
  input_.clear_calls();
  view_.log.clear();
  HoldUntilNextPoll({Key::F2, Key::Control});
  controller_.Tick();

  EXPECT_EQ(view_.log, (std::vector<std::string>{"error:still on the screen", "on top"}));
  EXPECT_EQ(controller_.run().state, RunState::kPause);
  EXPECT_EQ(controller_.run().pixels_done, before.pixels_done);
  EXPECT_EQ(controller_.run().resume_at, before.resume_at);
  EXPECT_FALSE(controller_.run().failure);
  // Only the gesture's key queries reached the desktop.
  for (const InputCall& call : input_.calls()) {
    EXPECT_EQ(call.kind, CallKind::KeyQuery) << platform::DescribeCall(call);
  }
  EXPECT_FALSE(controller_.handler_running());
}

// How a pass ends, and the hot keys that can act after it.
struct PassEndCase {
  const char* name;
  RunState state;
  HotKeys after;
};

class HotKeysTest : public MainControllerTest, public ::testing::WithParamInterface<PassEndCase> {};

// A desktop that must take the keys it watches from other programs takes Esc
// and F2 from before the pass's first action to its end, then Ctrl+F2 only
// while the pass can be resumed, once any report of it is closed.
TEST_P(HotKeysTest, FollowWhatThePassCanDoNext) {
  Load(ThreePixelRow());
  input_.clear_calls();
  // How many changes were made by the time the error box showed.
  size_t changes_in_box = 0;
  view_.while_error_box_open = [&] { changes_in_box = input_.hot_keys_changes().size(); };
  switch (GetParam().state) {
    case RunState::kPause:
      PauseAfterPress(3);
      break;
    case RunState::kStop:
      input_.set_on_call([this](const InputCall& call) {
        if (call.kind == CallKind::ButtonDown && Presses() == 3) {
          input_.HoldKey(Key::Escape, input_.polls() + 1, input_.polls() + 2);
        }
      });
      break;
    case RunState::kFailed:
      input_.Refuse([](const InputCall& call) { return call.kind == CallKind::ButtonDown; },
                    Error{ErrorCause::kButtonNotConfirmed, "the button did not go down"});
      break;
    default:
      break;
  }
  controller_.StartDrawing();
  ASSERT_EQ(controller_.run().state, GetParam().state);
  const int64_t calls = static_cast<int64_t>(input_.calls().size());
  EXPECT_EQ(input_.hot_keys_changes(), (std::vector<RecordingInput::HotKeysChange>{
                                           {HotKeys::kPass, 0}, {GetParam().after, calls}}));
  if (GetParam().state == RunState::kFailed) {
    EXPECT_EQ(changes_in_box, 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, HotKeysTest,
    ::testing::Values(PassEndCase{"completed", RunState::kGo, HotKeys::kNone},
                      PassEndCase{"paused", RunState::kPause, HotKeys::kResume},
                      PassEndCase{"stopped", RunState::kStop, HotKeys::kNone},
                      PassEndCase{"failed", RunState::kFailed, HotKeys::kResume}),
    [](const ::testing::TestParamInfo<PassEndCase>& info) { return info.param.name; });

TEST_F(MainControllerTest, UnconfirmedActionIsReportedOnceAndTheGestureRedrawsFromIt) {
  Load(ThreePixelRow());
  // The pointer never reaches the second pixel, (101, 300).
  const Error refused{ErrorCause::kPointerNotConfirmed, "the pointer did not arrive"};
  input_.Refuse(
      [](const InputCall& call) {
        return call.kind == CallKind::Confine && call.rect.left == 101 && call.rect.top == 300 &&
               call.rect.right == 102;
      },
      refused);
  // While the error box is open, the timer ticks with the gesture held: that
  // starts no pass and raises nothing above the box.
  int ticks_in_box = 0;
  view_.while_error_box_open = [&] {
    if (ticks_in_box > 0) return;
    ++ticks_in_box;
    HoldUntilNextPoll({Key::F2, Key::Control});
    controller_.Tick();
    controller_.Tick();
  };
  controller_.StartDrawing();

  EXPECT_EQ(Errors(), std::vector<std::string>{"error:the pointer did not arrive"});
  EXPECT_EQ(view_.log.back(), "error:the pointer did not arrive");  // no "on top" after it
  EXPECT_EQ(ticks_in_box, 1);
  EXPECT_EQ(Hides(), 1);
  EXPECT_FALSE(input_.button_down());
  EXPECT_EQ(Presses(), 3);  // the colour button, its cell, pixel 1
  EXPECT_EQ(controller_.run().state, RunState::kFailed);
  EXPECT_EQ(controller_.run().resume_at, 1);

  // The desktop answers again; the gesture at a later tick draws pixels 2
  // and 3 after selecting the colour once more.
  input_.Refuse(nullptr, Error{});
  input_.clear_calls();
  view_.log.clear();
  HoldUntilNextPoll({Key::F2, Key::Control});
  controller_.Tick();

  EXPECT_EQ(Hides(), 2);
  EXPECT_EQ(controller_.run().state, RunState::kGo);
  EXPECT_EQ(controller_.run().pixels_done, 3);
  const auto actions = platform::RecognizeActions(input_.calls());
  ASSERT_TRUE(actions);
  ASSERT_EQ(actions->size(), 4u);
  EXPECT_EQ(platform::FormatAction((*actions)[0]), "click 415 515");
  EXPECT_EQ(platform::FormatAction((*actions)[2]), "click 101 300");
  EXPECT_EQ(platform::FormatAction((*actions)[3]), "click 102 300");
  EXPECT_EQ(view_.log, std::vector<std::string>{"on top"});
  EXPECT_FALSE(input_.button_down());
}

// The controller's passes with the run choices, into a fake editor that is
// also the screen: the picture lands on its canvas, the crosshair on its
// colour button.
class CheckedPassControllerTest : public ::testing::Test {
 protected:
  explicit CheckedPassControllerTest(platform::FakeEditorSetup setup = {})
      : editor_(setup), controller_(view_, windows_, editor_) {
    editor_.recorder().set_record_key_queries(false);
  }

  // 12 by 9 pixels, red and blue in runs of three down each column.
  void LoadStripes() {
    Image stripes(12, 9);
    for (int32_t x = 0; x < 12; ++x) {
      for (int32_t y = 0; y < 9; ++y) {
        stripes.set_pixel(x, y, (x + y / 3) % 2 ? Rgb{255, 0, 0} : Rgb{0, 0, 255});
      }
    }
    view_.answers = {testing::WriteBmp(dir_, "stripes.bmp", stripes).string()};
    controller_.LoadPicture();
    view_.log.clear();
  }

  std::vector<std::string> Outcomes() const {
    std::vector<std::string> outcomes;
    for (const std::string& entry : view_.log) {
      if (entry.rfind("outcome:", 0) == 0 || entry.rfind("error:", 0) == 0)
        outcomes.push_back(entry);
    }
    return outcomes;
  }

  testing::TempDir dir_{"dotweaver_controller"};
  testing::RecordingMainWindowView view_;
  FixedPassWindows windows_{{150, 350}, {885, 485}};
  platform::FakeEditor editor_;
  MainController controller_;
};

TEST_F(CheckedPassControllerTest, DefaultsReadNothingAndTellNoOutcome) {
  LoadStripes();
  controller_.StartDrawing();
  EXPECT_EQ(controller_.pass_options(), PassOptions{});
  EXPECT_EQ(editor_.reads(), 0);
  EXPECT_TRUE(Outcomes().empty());
  EXPECT_FALSE(controller_.last_pass_report().verified);
}

TEST_F(CheckedPassControllerTest, VerifiedPassTellsItsOutcomeOnce) {
  LoadStripes();
  controller_.set_pass_options(PassOptions{0, true}, &editor_);
  controller_.StartDrawing();
  EXPECT_EQ(Outcomes(), std::vector<std::string>{"outcome:Проверка: все пиксели совпадают."});
  EXPECT_TRUE(controller_.last_pass_report().verified);

  // Back to the defaults: the next pass is not checked and tells nothing.
  controller_.set_pass_options(PassOptions{}, &editor_);
  view_.log.clear();
  controller_.StartDrawing();
  EXPECT_TRUE(Outcomes().empty());
}

TEST_F(CheckedPassControllerTest, FastPassWithoutAScreenIsAnErrorNotAnOutcome) {
  LoadStripes();
  controller_.set_pass_options(PassOptions{kFastPauseMs, true}, nullptr);
  controller_.StartDrawing();
  ASSERT_EQ(Outcomes().size(), 1u);
  EXPECT_EQ(Outcomes()[0].rfind("error:", 0), 0u);
  EXPECT_EQ(editor_.canvas_presses(), 0);
}

class LossyControllerTest : public CheckedPassControllerTest {
 protected:
  static platform::FakeEditorSetup Lossy() {
    platform::FakeEditorSetup setup;
    setup.dropped_share = 0.2;
    setup.seed = 7;
    return setup;
  }
  LossyControllerTest() : CheckedPassControllerTest(Lossy()) {}
};

TEST_F(LossyControllerTest, RepairsAreToldAsTheReportHasThem) {
  LoadStripes();
  controller_.set_pass_options(PassOptions{0, true}, &editor_);
  controller_.StartDrawing();
  const PassReport& report = controller_.last_pass_report();
  ASSERT_TRUE(report.verified);
  EXPECT_GT(report.repaired, 0);
  EXPECT_EQ(Outcomes(), std::vector<std::string>{"outcome:" + PassReportText(report)});
}

class PaletteOffTheButtonTest : public CheckedPassControllerTest {
 protected:
  static platform::FakeEditorSetup ButtonElsewhere() {
    platform::FakeEditorSetup setup;
    setup.colour_button = {1200, 900};
    return setup;
  }
  PaletteOffTheButtonTest() : CheckedPassControllerTest(ButtonElsewhere()) {}
};

TEST_F(PaletteOffTheButtonTest, PaletteThatNeverOpensIsReportedInTheErrorBox) {
  LoadStripes();
  controller_.set_pass_options(PassOptions{0, false}, &editor_);
  controller_.StartDrawing();
  EXPECT_EQ(Outcomes(), std::vector<std::string>{"error:" + PaletteNotFoundError().message});
  EXPECT_EQ(editor_.canvas_presses(), 0);
}

TEST_F(CheckedPassControllerTest, LearnedEditorIsToldOfOfferedToSaveAndWrittenOnYes) {
  LoadStripes();
  controller_.set_pass_options(PassOptions{}, &editor_);
  const std::filesystem::path file = dir_.path() / "learned.json";
  view_.answer_yes = true;
  view_.answers = {file.string()};
  const std::optional<Editor> learned = controller_.LearnEditor();
  ASSERT_TRUE(learned);
  EXPECT_EQ(learned->colours.size(), 216u);
  EXPECT_EQ(view_.log,
            (std::vector<std::string>{"show", "info:Найдено цветов: 216 (всплывающая палитра).",
                                      std::string("question:") + kSaveLearnedEditorQuestion,
                                      "ask editor save"}));
  const Result<Editor> written = ReadEditorFile(file);
  ASSERT_TRUE(written.ok()) << written.error().message;
  EXPECT_EQ(*written, *learned);
}

TEST_F(CheckedPassControllerTest, LearningWithoutAScreenOrAFileThatDoesNotReadChangesNothing) {
  LoadStripes();
  EXPECT_FALSE(controller_.LearnEditor());
  EXPECT_EQ(view_.log.back(), std::string("error:") + kLearningNeedsScreenMessage);
  EXPECT_EQ(editor_.canvas_presses(), 0);

  const std::filesystem::path file = dir_.path() / "broken.json";
  std::ofstream(file) << "{\"name\": \"x\"}";
  view_.answers = {file.string()};
  EXPECT_FALSE(controller_.OpenEditorFile());
  EXPECT_EQ(view_.log.back().rfind("error:Editor file", 0), 0u) << view_.log.back();
  EXPECT_EQ(controller_.editor(), nullptr);
}

TEST_F(CheckedPassControllerTest, EditorLearnedAtEveryPassIsTheOneDrawnInto) {
  LoadStripes();
  controller_.set_pass_options(PassOptions{kFastPauseMs, true}, &editor_);
  controller_.set_learn_editor_each_pass(true);
  controller_.StartDrawing();
  ASSERT_NE(controller_.editor(), nullptr);
  EXPECT_EQ(controller_.editor()->colours.size(), 216u);
  EXPECT_EQ(Outcomes(), std::vector<std::string>{"outcome:Проверка: все пиксели совпадают."});
}

TEST_F(CheckedPassControllerTest, SavingAfterPassesThatLearnWritesTheEditorTheyLearned) {
  LoadStripes();
  RunChoices choices;
  choices.learn_editor = true;
  choices.brush = 2;
  ApplyRunChoices(controller_, choices, &editor_);
  controller_.StartDrawing();
  ASSERT_NE(controller_.editor(), nullptr);
  const Editor learned = *controller_.editor();
  EXPECT_EQ(learned.name, "learned");
  EXPECT_EQ(learned.brush, 2);

  const std::filesystem::path file = dir_.path() / "saved.json";
  view_.answers = {file.string()};
  ChooseRunItem(kSaveEditorItem, choices, controller_, &editor_, [](const StoredChoices&) {});
  const Result<Editor> written = ReadEditorFile(file);
  ASSERT_TRUE(written.ok()) << written.error().message;
  EXPECT_EQ(*written, learned);
}

}  // namespace
}  // namespace dotweaver
